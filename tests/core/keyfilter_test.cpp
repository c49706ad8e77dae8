/*
 * Checks acceptsKey one code at a time over digits, signs, the point, backspace, control keys and
 * non-ASCII codes, then counts the accepted codes across the whole signed 16-bit range.
 */
#include "calc/keyfilter.h"
#include "named.h"

#include <limits>
#include <string_view>

namespace {

struct KeyCase {
    const char* name;
    int code;
    bool accepted;
};

class KeyFilter : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilter, JudgesOneCharacter)
{
    // Each code passes through std::int16_t, so −1 reaches acceptsKey as a negative code.
    EXPECT_EQ(calc::acceptsKey(static_cast<std::int16_t>(GetParam().code)), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Codes, KeyFilter, testing::Values(
    KeyCase{"backspace", 8, true},
    KeyCase{"minus", '-', true},
    KeyCase{"plus", '+', true},
    KeyCase{"full_stop", '.', true},
    KeyCase{"digit_zero", '0', true},
    KeyCase{"digit_nine", '9', true},
    KeyCase{"comma", ',', false},
    KeyCase{"small_e", 'e', false},
    KeyCase{"capital_e", 'E', false},
    KeyCase{"blank", ' ', false},
    KeyCase{"enter", 13, false},
    KeyCase{"escape", 27, false},
    KeyCase{"ctrl_c", 3, false},
    KeyCase{"ctrl_v", 22, false},
    KeyCase{"ctrl_x", 24, false},
    KeyCase{"nul", 0, false},
    KeyCase{"delete_char", 127, false},
    KeyCase{"a_grave", 0xE0, false},
    KeyCase{"arabic_indic_zero", 0x0660, false},
    KeyCase{"negative_code", -1, false}),
    rowName<KeyCase>);

// Exactly fourteen codes pass among all that a key can hand over.
TEST(KeyFilter, AcceptsExactlyFourteenCodes)
{
    int count = 0;
    // The counter is an int, so it can step past the int16_t maximum and end the loop; an int16_t
    // counter would wrap and never stop.
    for (int code = std::numeric_limits<std::int16_t>::min(); code <= std::numeric_limits<std::int16_t>::max(); ++code)
        count += calc::acceptsKey(static_cast<std::int16_t>(code)) ? 1 : 0;
    // Fourteen: backspace, minus, plus, full stop and the ten digits.
    EXPECT_EQ(count, 14);
}

} // namespace
