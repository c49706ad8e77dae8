/*
 * Feeds parseNumber texts that it should read, refuse as malformed or refuse as out of range. It
 * then checks that a few typed limits land exactly on ±1 and 0 once the walk's start offset is
 * added. Finally it checks that formatResult rounds and trims results into the expected text.
 */
#include "calc/numbers.h"
#include "named.h"

#include <cmath>
#include <string>

using calc::ReadError;

namespace {

struct ReadCase {
    const char* name;
    std::string text;
    ReadError error;
    // Compared, with its sign, only when error is None; refused cases leave it 0.
    double value;
};

class NumberReading : public testing::TestWithParam<ReadCase> {};

TEST_P(NumberReading, ReadsOrRefuses)
{
    const ReadCase& c = GetParam();
    const calc::Reading r = calc::parseNumber(c.text);
    EXPECT_EQ(r.error, c.error);
    if (c.error == ReadError::None) {
        EXPECT_EQ(r.value, c.value);
        // Comparing values alone would accept 0.0 for −0.0, since the two compare equal; signbit
        // tells them apart.
        EXPECT_EQ(std::signbit(r.value), std::signbit(c.value)) << "the sign of a zero";
    }
}

// Empty or blank text reads as 0 with no error. Blanks include tabs, line breaks, no-break,
// zero-width and ideographic spaces and the byte order mark, but only around the number, never
// inside it. An exponent is accepted, while inf, nan and hex are not. Anything past the largest
// double is out of range however long its exponent, while a number below the smallest subnormal
// rounds to a zero of its own sign. For example, 4e-320 is 8096 · 2^-1074, since 2^-1074 is about
// 4.94e-324. A trailing letter or point makes any of these Malformed.
INSTANTIATE_TEST_SUITE_P(Texts, NumberReading, testing::Values(
    ReadCase{"empty", "", ReadError::None, 0.0},
    ReadCase{"blanks_only", "   ", ReadError::None, 0.0},
    ReadCase{"plain_decimal", "0.5", ReadError::None, 0.5},
    ReadCase{"blanks_around", "  -1.25 ", ReadError::None, -1.25},
    ReadCase{"trailing_line_feed", "0.5\n", ReadError::None, 0.5},
    ReadCase{"trailing_crlf", "0.1\r\n", ReadError::None, 0.1},
    ReadCase{"tabs_and_breaks_around", "\t\r\n -3\t\n", ReadError::None, -3.0},
    ReadCase{"only_line_breaks", "\n\r\n", ReadError::None, 0.0},
    ReadCase{"no_break_spaces_around", "\u00A0\u202F2.5\u00A0", ReadError::None, 2.5},
    ReadCase{"byte_order_mark_and_zero_width", "\uFEFF\u200B7\u200B", ReadError::None, 7.0},
    ReadCase{"ideographic_space", "\u30008\u3000", ReadError::None, 8.0},
    ReadCase{"plus_sign", "+2", ReadError::None, 2.0},
    ReadCase{"leading_point", ".5", ReadError::None, 0.5},
    ReadCase{"trailing_point", "5.", ReadError::None, 5.0},
    ReadCase{"minus_leading_point", "-.5", ReadError::None, -0.5},
    ReadCase{"pasted_exponent", "1e-3", ReadError::None, 0.001},
    ReadCase{"pasted_capital_exponent", "2.5E+2", ReadError::None, 250.0},
    ReadCase{"many_digits_rounded", "0.1000000000000000055511151231257827", ReadError::None, 0.1},
    ReadCase{"two_points", "1.2.3", ReadError::Malformed, 0},
    ReadCase{"lone_minus", "-", ReadError::Malformed, 0},
    ReadCase{"lone_plus", "+", ReadError::Malformed, 0},
    ReadCase{"lone_point", ".", ReadError::Malformed, 0},
    ReadCase{"inner_minus", "1-2", ReadError::Malformed, 0},
    ReadCase{"double_minus", "--5", ReadError::Malformed, 0},
    ReadCase{"plus_minus", "+-5", ReadError::Malformed, 0},
    ReadCase{"trailing_minus", "5-", ReadError::Malformed, 0},
    ReadCase{"inner_blank", "1 2", ReadError::Malformed, 0},
    ReadCase{"inner_line_break", "0.5\n1", ReadError::Malformed, 0},
    ReadCase{"inner_no_break_space", "1\u00A0000", ReadError::Malformed, 0},
    ReadCase{"blank_after_sign", "- 5", ReadError::Malformed, 0},
    ReadCase{"half_a_space", "\xC2", ReadError::Malformed, 0},
    ReadCase{"comma_separator", "1,5", ReadError::Malformed, 0},
    ReadCase{"bare_exponent", "1e", ReadError::Malformed, 0},
    ReadCase{"infinity_word", "inf", ReadError::Malformed, 0},
    ReadCase{"nan_word", "nan", ReadError::Malformed, 0},
    ReadCase{"hex", "0x10", ReadError::Malformed, 0},
    ReadCase{"too_large", "1e400", ReadError::OutOfRange, 0},
    ReadCase{"too_large_negative", "-1e400", ReadError::OutOfRange, 0},
    ReadCase{"too_many_digits", std::string(400, '9'), ReadError::OutOfRange, 0},
    ReadCase{"too_many_digits_then_letter", std::string(400, '9') + "x", ReadError::Malformed, 0},
    ReadCase{"too_large_then_point", "1e400.", ReadError::Malformed, 0},
    ReadCase{"too_large_huge_exponent", "1e99999999999999999999", ReadError::OutOfRange, 0},
    ReadCase{"too_large_exponent_past_64_bits", "1e9223372036854775808", ReadError::OutOfRange, 0},
    ReadCase{"too_large_despite_negative_exponent", std::string("1").append(400, '0') + "e-10", ReadError::OutOfRange, 0},
    // Underflow is no fault: the nearest double, a subnormal or a zero of the number's sign.
    ReadCase{"too_small_reads_as_zero", "3e-400", ReadError::None, 0.0},
    ReadCase{"too_small_negative_reads_as_minus_zero", "-3e-400", ReadError::None, -0.0},
    ReadCase{"too_small_typed", std::string("0.").append(330, '0') + "1", ReadError::None, 0.0},
    ReadCase{"too_small_huge_exponent", "1e-99999999999999999999", ReadError::None, 0.0},
    ReadCase{"too_small_exponent_past_64_bits", "1e-18446744073709551615", ReadError::None, 0.0},
    ReadCase{"too_small_despite_positive_exponent", std::string("0.").append(400, '0') + "1e10", ReadError::None, 0.0},
    ReadCase{"subnormal", "4e-320", ReadError::None, 8096 * 0x1p-1074},
    ReadCase{"just_above_half_the_smallest_subnormal", "2.4703282292062328e-324", ReadError::None, 0x1p-1074},
    ReadCase{"just_below_half_the_smallest_subnormal", "2.4703282292062327e-324", ReadError::None, 0.0},
    ReadCase{"too_small_then_letter", "3e-400x", ReadError::Malformed, 0}),
    rowName<ReadCase>);

// Typed limits that the walk relies on being exact after the offset is added.
TEST(NumberReading, LimitsBesideOneStartTheWalkOnOne)
{
    // 0.9999 + 0.0001 must give 1.0 exactly, and −0.0001 + 0.0001 exactly 0.0, so that a walk
    // started from these typed limits lands on ±1 or 0 itself rather than a rounding error away.
    EXPECT_EQ(calc::parseNumber("0.9999").value + 0.0001, 1.0);
    EXPECT_EQ(calc::parseNumber("-1.0001").value + 0.0001, -1.0);
    EXPECT_EQ(calc::parseNumber("-0.0001").value + 0.0001, 0.0);
}

struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

class ResultFormat : public testing::TestWithParam<FormatCase> {};

// Compared as exact text, so a stray digit, separator or sign fails the case.
TEST_P(ResultFormat, FollowsThePattern)
{
    EXPECT_EQ(calc::formatResult(GetParam().value), GetParam().text);
}

// At most five decimals are shown, with trailing zeros and a bare point dropped and no sign on a
// zero however it was reached. For example, 0.123456 gives 0.12346, 0.999996 rounds to 1,
// −0.000004 rounds to 0, and 1e20 prints all 21 digits with no exponent.
INSTANTIATE_TEST_SUITE_P(Values, ResultFormat, testing::Values(
    FormatCase{"zero", 0.0, "0"},
    FormatCase{"negative_zero", -0.0, "0"},
    FormatCase{"whole_has_no_separator", 3.0, "3"},
    FormatCase{"leading_zero_kept", 0.0161234, "0.01612"},
    FormatCase{"trailing_zeros_dropped", 0.25, "0.25"},
    FormatCase{"negative", -0.5, "-0.5"},
    FormatCase{"rounds_up", 0.123456, "0.12346"},
    FormatCase{"rounds_up_to_whole", 0.999996, "1"},
    FormatCase{"negative_rounds_to_zero", -0.000004, "0"},
    FormatCase{"just_above_half_unit", 0.000005, "0.00001"},
    FormatCase{"large", 123456789.123456, "123456789.12346"},
    FormatCase{"huge_whole", 1e20, "100000000000000000000"}),
    rowName<FormatCase>);

} // namespace
