// Built with -mavx512f; called only after a run-time check of the processor.
#include "calc/fast/laneterms.h"

#include <immintrin.h>
#include <sleef.h>

namespace calc::fast {
namespace {

// The same lane type at eight doubles per vector, where comparisons give an eight-bit mask with
// one bit per lane, so either and any are integer operations.
struct Avx512 {
    using V = __m512d;
    using M = __mmask8;
    static constexpr std::size_t width = 8;
    static V load(const double* p) { return _mm512_loadu_pd(p); }
    static void store(double* p, V v) { _mm512_storeu_pd(p, v); }
    static V set(double x) { return _mm512_set1_pd(x); }
    static V add(V a, V b) { return _mm512_add_pd(a, b); }
    static V mul(V a, V b) { return _mm512_mul_pd(a, b); }
    static V div(V a, V b) { return _mm512_div_pd(a, b); }
    static V sqrt(V a) { return _mm512_sqrt_pd(a); }
    // Sign flip and sign clear go through integer casts because AVX-512F alone offers xor and
    // andnot only on integer vectors; the casts change no bits.
    static __m512i signBit() { return _mm512_castpd_si512(_mm512_set1_pd(-0.0)); }
    static V negate(V a)
    {
        return _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a), signBit()));
    }
    static V abs(V a)
    {
        return _mm512_castsi512_pd(_mm512_andnot_si512(signBit(), _mm512_castpd_si512(a)));
    }
    static V atan(V a) { return Sleef_atand8_u10avx512f(a); }
    static V pow(V a, V b) { return Sleef_powd8_u10avx512f(a, b); }
    static M none() { return 0; }
    // The or of two masks promotes to int, hence the cast back to eight bits.
    static M either(M a, M b) { return static_cast<M>(a | b); }
    // The ordered compare sets no bit for a NaN lane; notBelow below is the unordered one.
    static M isInf(V a) { return _mm512_cmp_pd_mask(abs(a), set(__builtin_inf()), _CMP_EQ_OQ); }
    static M less(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    static M equal(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ); }
    // True for NaN too.
    static M notBelow(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_NLT_UQ); }
    static bool any(M m) { return m != 0; }
};

} // namespace

bool avx512Terms(const TermsSetup& setup, const double* z, std::size_t count, double* termine,
                 double& lastValore)
{
    return lanes::terms<Avx512>(setup, z, count, termine, lastValore);
}

} // namespace calc::fast
