#pragma once

// Where the embedded pictures live in the program's resources.
namespace pictures {
extern const char* const formulaTable;     // 775 x 490, the eight functions and their integrals
extern const char* const definiteIntegral; // 131 x 139, the integral from z1 to z2 of f(z) dz =
extern const char* const programIcon;      // a slanted window: 32 x 32 in 16 and 2 colours, 16 x 16
} // namespace pictures
