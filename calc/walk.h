#pragma once

#include "calc/walktypes.h"

namespace calc {

// Walks z from z1 + 0.0001 while z <= z2, z growing by successive additions of 0.000001, and adds
// integranda(row, z, n) * passo to somma at every z. Leaves the sum in r.somma and the last step's
// values in r.termine and r.valore; a walk of zero steps leaves those two untouched.
// Computes the terms on the machine's other cores and with vector instructions where it can;
// visits the same z, adds in the same order, and stops, faults and reports progress as the
// reference walk (calc/reference.h) does. Progress is reported from the calling thread.
WalkResult sommatoria(Registers& r, int row, double z1, double z2, double n,
                      const WalkControl& control = {});

} // namespace calc
