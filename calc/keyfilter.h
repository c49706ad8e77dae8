#pragma once

#include <cstdint>

namespace calc {

// The characters a number field takes from the keyboard: backspace and "-+.0123456789".
bool acceptsKey(std::int16_t code) noexcept;

} // namespace calc
