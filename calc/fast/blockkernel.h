#pragma once

#include <cstddef>

namespace calc::fast {

// What the terms of one block depend on, fixed for the whole walk.
struct TermsSetup {
    int row = 1;
    double n = 0.0;
    double twoA = 0.0;  // rows::twoArctanOne(), the same double every step would form
    double passo = 0.0;
};

// Fills termine[i] = integranda(row, z[i], n) * passo for i < count (count >= 1) and leaves the
// last step's integrand value in lastValore. Returns false when some step of the block may
// fault, or may not be told apart from one: the caller then walks that block again step by
// step. Reads no exception flags; the caller tests them once for the block.
using TermsKernel = bool (*)(const TermsSetup& setup, const double* z, std::size_t count,
                             double* termine, double& lastValore);

// Scalar libm, through the same row operations as integranda (calc/rows.h): the terms are bit
// for bit the same.
bool portableTerms(const TermsSetup& setup, const double* z, std::size_t count, double* termine,
                   double& lastValore);

// Four or eight lanes at a time, with arctangent and power from SLEEF's 1-ulp functions. Only to
// be called where the processor has AVX2 and FMA, or AVX-512F.
bool avx2Terms(const TermsSetup& setup, const double* z, std::size_t count, double* termine,
               double& lastValore);
bool avx512Terms(const TermsSetup& setup, const double* z, std::size_t count, double* termine,
                 double& lastValore);

} // namespace calc::fast
