/*
 * Hands each walk to the fast walk with the fastest options, computed once on the first call.
 */
#include "calc/walk.h"

#include "calc/fast/fastwalk.h"

namespace calc {

WalkResult sommatoria(Registers& r, int row, double z1, double z2, double n,
                      const WalkControl& control)
{
    static const fast::Options fastest = fast::fastestOptions();
    return fast::sommatoria(r, row, z1, z2, n, control, fastest);
}

} // namespace calc
