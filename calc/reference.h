#pragma once

#include "calc/walktypes.h"

namespace calc::reference {

// The walk of calc::sommatoria taken the straightforward way, reading the exception flags after
// every multiply and add. It is the yardstick that any faster walk is checked against.
WalkResult sommatoria(Registers& r, int row, double z1, double z2, double n,
                      const WalkControl& control = {});

} // namespace calc::reference
