// Number reading and result formatting never crash, a number and its negation read alike but
// for the sign (a zero too small for a double keeps it), and a formatted result reads back
// within half a unit of its fifth decimal.
#include "calc/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const calc::Reading reading = calc::parseNumber(text);
    if (!text.empty() && (text.front() == '.' || (text.front() >= '0' && text.front() <= '9'))) {
        const calc::Reading negated = calc::parseNumber(std::string("-").append(text));
        if (negated.error != reading.error)
            std::abort();
        if (reading.error == calc::ReadError::None
            && (negated.value != -reading.value || !std::signbit(negated.value)))
            std::abort();
    }
    if (reading.error != calc::ReadError::None)
        return 0;
    if (!std::isfinite(reading.value))
        std::abort();

    const std::string shown = calc::formatResult(reading.value);
    const calc::Reading back = calc::parseNumber(shown);
    if (back.error != calc::ReadError::None)
        std::abort();
    // Half a unit of the fifth decimal, plus the rounding of the value itself at large magnitudes.
    const double tolerance = 0.000005 + std::abs(reading.value) * 0x1p-52;
    if (!(std::abs(back.value - reading.value) <= tolerance))
        std::abort();
    if (shown == "-0" || (shown.find('.') != std::string::npos && shown.back() == '0'))
        std::abort();
    return 0;
}
