// Built with -mavx2 -mfma; called only after a run-time check of the processor.
#include "calc/fast/laneterms.h"

#include <immintrin.h>
#include <sleef.h>

namespace calc::fast {
namespace {

// The lane type that lanes::terms is written over: four doubles per vector, with comparison masks
// kept as vectors whose lanes are all ones or all zeros, so combining them is a bitwise or.
struct Avx2 {
    using V = __m256d;
    using M = __m256d;
    static constexpr std::size_t width = 4;
    static V load(const double* p) { return _mm256_loadu_pd(p); }
    static void store(double* p, V v) { _mm256_storeu_pd(p, v); }
    static V set(double x) { return _mm256_set1_pd(x); }
    static V add(V a, V b) { return _mm256_add_pd(a, b); }
    static V mul(V a, V b) { return _mm256_mul_pd(a, b); }
    static V div(V a, V b) { return _mm256_div_pd(a, b); }
    static V sqrt(V a) { return _mm256_sqrt_pd(a); }
    // Negate and abs touch only the sign bit, so zeros, infinities and NaN keep their other bits.
    static V negate(V a) { return _mm256_xor_pd(a, _mm256_set1_pd(-0.0)); }
    static V abs(V a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
    static V atan(V a) { return Sleef_atand4_u10avx2(a); }
    static V pow(V a, V b) { return Sleef_powd4_u10avx2(a, b); }
    static M none() { return _mm256_setzero_pd(); }
    static M either(M a, M b) { return _mm256_or_pd(a, b); }
    // The ordered compare never counts a NaN lane as infinite.
    static M isInf(V a) { return _mm256_cmp_pd(abs(a), set(__builtin_inf()), _CMP_EQ_OQ); }
    static M less(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static M equal(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    // True for NaN too.
    static M notBelow(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_NLT_UQ); }
    // A true compare lane has every bit set, sign bit included, so any true lane makes the
    // movemask nonzero.
    static bool any(M m) { return _mm256_movemask_pd(m) != 0; }
};

} // namespace

bool avx2Terms(const TermsSetup& setup, const double* z, std::size_t count, double* termine,
               double& lastValore)
{
    return lanes::terms<Avx2>(setup, z, count, termine, lastValore);
}

} // namespace calc::fast
