// Number reading and result formatting never crash, and a formatted result reads back within
// half a unit of its fifth decimal.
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
