#include "calc/numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace calc {
namespace {

bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) noexcept
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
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
    if (ec == std::errc::result_out_of_range)
        return {0.0, ReadError::OutOfRange};
    if (ec != std::errc{} || ptr != last)
        return {0.0, ReadError::Malformed};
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
