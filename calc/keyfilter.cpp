/*
 * Accepts a key code only when it is ASCII and in the set of allowed characters.
 */
#include "calc/keyfilter.h"

#include <string_view>

namespace calc {

bool acceptsKey(std::int16_t code) noexcept
{
    constexpr std::string_view accepted = "-+.0123456789\b";
    return code > 0 && code < 128 && accepted.find(static_cast<char>(code)) != std::string_view::npos;
}

} // namespace calc
