/*
 * Gives each embedded picture its path in the program's resources.
 */
#include "pictures.h"

namespace pictures {
const char* const formulaTable = ":/formule.png";
const char* const definiteIntegral = ":/integrale.png";
const char* const programIcon = ":/icona.ico";
} // namespace pictures
