#include "calc/numbers.h"

#include <algorithm>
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

// For a decimal number that from_chars took whole but found out of range: true when it lies
// beyond the largest double, false when it lies below the smallest subnormal. from_chars tells
// the two apart by neither its result nor its value, so the power of ten of the first significant
// digit decides; it is 0 or more exactly when the number is at least 1. The exponent may have any
// number of digits: it saturates far beyond any text's length, so that the digits around the
// point can never outweigh a saturated one.
bool beyondLargest(std::string_view number) noexcept
{
    constexpr long long saturated = 1'000'000'000'000'000'000;
    long long exponent = 0;
    const std::size_t e = std::min(number.find_first_of("eE"), number.size());
    if (e < number.size()) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = digits.starts_with('-');
        if (negative || digits.starts_with('+'))
            digits.remove_prefix(1);
        for (const char c : digits)
            exponent = exponent < saturated / 10 ? exponent * 10 + (c - '0') : saturated;
        if (negative)
            exponent = -exponent;
    }
    // Out of range, so some digit of the mantissa is not 0: an all-zero one reads as 0.
    const std::string_view mantissa = number.substr(0, e);
    const auto point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
    const auto first = static_cast<long long>(mantissa.find_first_not_of("0."));
    const long long lead = first < point ? point - first - 1 : point - first;
    return lead + exponent >= 0;
}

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
    // A number too large or too small for a double, followed by what is no number, is no number.
    if (ptr != last || (ec != std::errc{} && ec != std::errc::result_out_of_range))
        return {0.0, ReadError::Malformed};
    if (ec == std::errc::result_out_of_range) {
        if (beyondLargest(text))
            return {0.0, ReadError::OutOfRange};
        // Below half the smallest subnormal: the nearest double is a zero of the number's sign,
        // as the walk too takes underflow as no fault.
        value = 0.0;
    }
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
