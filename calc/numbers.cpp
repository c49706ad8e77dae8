#include "calc/numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace calc {
namespace {

// What a copy from a terminal, a spreadsheet or a web page may bring around a number: ASCII
// white space, line breaks, and the UTF-8 of Unicode's spaces and of the invisible marks that
// such copies carry (zero-width space, word joiner, byte-order mark).
constexpr std::string_view whiteSpace[] = {
    " ", "\t", "\n", "\v", "\f", "\r",
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
    "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u200B", "\u2028",
    "\u2029", "\u202F", "\u205F", "\u2060", "\u3000", "\uFEFF",
};

std::string_view trimmed(std::string_view text) noexcept
{
    for (bool more = true; more;) {
        more = false;
        for (const std::string_view space : whiteSpace) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                more = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                more = true;
            }
        }
    }
    return text;
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

} // namespace

Reading parseNumber(std::string_view text) noexcept
{
    text = trimmed(text);
    if (text.empty())
        return {0.0, ReadError::None};

    // from_chars takes neither a leading '+' nor "inf"/"nan"-style words: the sign is taken
    // here, and the body must start like a decimal number.
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.'))
        return {0.0, ReadError::Malformed};

    double value = 0.0;
    const char* const last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
    // A number too large for a double, followed by what is no number, is no number.
    if (ptr != last || (ec != std::errc{} && ec != std::errc::result_out_of_range))
        return {0.0, ReadError::Malformed};
    if (ec == std::errc::result_out_of_range)
        return {0.0, ReadError::OutOfRange};
    return {negative ? -value : value, ReadError::None};
}

std::string formatResult(double value)
{
    if (!std::isfinite(value))
        return value != value ? "nan" : (value > 0 ? "inf" : "-inf");

    // Fixed notation with five decimals is correctly rounded by to_chars; what is left of the
    // pattern is dropping trailing zeros and a bare separator.
    char buffer[400];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::fixed, 5);
    std::string text(buffer, ec == std::errc{} ? ptr : buffer);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace calc
