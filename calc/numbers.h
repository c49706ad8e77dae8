#pragma once

#include <string>
#include <string_view>

namespace calc {

enum class ReadError { None, Malformed, OutOfRange };

struct Reading {
    double value = 0.0;
    ReadError error = ReadError::None;
};

// Reads a field's text as a double, with '.' as the decimal separator whatever the locale.
// Text that is empty or only white space reads as 0. Anything that is not one well-formed
// decimal number (with optional white space around it, line breaks and Unicode spaces included,
// a sign and an exponent) is Malformed, never silently misread. A number beyond the largest
// double is OutOfRange; one too small for a double reads as the nearest double, a subnormal or
// a zero of its own sign, since underflow is no fault. The text is UTF-8.
Reading parseNumber(std::string_view text) noexcept;

// The "0.#####" pattern: at least one digit before '.', at most five after it, rounded,
// without trailing zeros or a bare separator; a sum that rounds to zero shows "0".
std::string formatResult(double value);

} // namespace calc
