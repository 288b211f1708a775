#include "reaction/ExpBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__) && defined(__GLIBC__)
#define ZORVAN_EXP_BATCH 1
#include <immintrin.h>
#endif

namespace reaction {

#if ZORVAN_EXP_BATCH
namespace {

// The exponential of the GNU C library (from version 2.28 its double exp,
// sysdeps/ieee754/dbl-64/e_exp.c, which comes from Arm's Optimized Routines,
// S. Nagy 2018), four at a time. Its reduction is P. T. P. Tang's
// table-driven one ("Table-driven implementation of the exponential function
// in IEEE floating-point arithmetic", ACM Trans. Math. Softw. 15(2),
// 144-157, 1989): exp(x) = 2^(k/128) exp(r), x = k ln2/128 + r,
// |r| <= ln2/256. Entry k of the table: the relative remainder of 2^(k/128)
// rounded to the nearest double (2^(k/128) = H (1 + remainder)), and the
// bits of H less k << 45, to which the integer k (scaled) adds the power of
// two. tools/exp_table.py computes the entries exactly from that definition,
// and a test holds the file to it.
alignas(64) const std::uint64_t TABLE[128][2] = {
#include "ExpTable.inc"
};

// The constants below are that library's as they stand (e_exp_data.c, 128
// entries, a polynomial of order 5: r + C2 r^2 + ... + C5 r^5 for exp(r) - 1,
// |r| <= ln2/256, whose own error the library gives as 1.555 2^-66): any
// other fit, or another split of ln 2, would round some values differently,
// and every value must be the one std::exp gives, since the scalar path,
// the other processors and the rest of the program take std::exp. The split
// ln 2: the high part has its last 17 bits zero, so k times it is exact for
// every |k| < 2^17.
constexpr double INV_LN2_N = 0x1.71547652b82fep+7; // 128 / ln 2
constexpr double SHIFT = 0x1.8p52;                 // rounds k to an integer in the low bits
constexpr double NEG_LN2_HI_N = -0x1.62e42fefa0000p-8;
constexpr double NEG_LN2_LO_N = -0x1.cf79abc9e3b3ap-47;
constexpr double C2 = 0x1.ffffffffffdbdp-2;
constexpr double C3 = 0x1.555555555543cp-3;
constexpr double C4 = 0x1.55555cf172b91p-5;
constexpr double C5 = 0x1.1111167a4d017p-7;

// Four at a time where 2^-54 <= |x| < 512 (the library's plain path); the
// rest (zero, huge, infinite, NaN) by std::exp. On x86-64 the library picks
// at run time a build of exp with fused multiply-adds where the processor
// has FMA and AVX2: the fused operations here are that build's, and where
// the library took another, agrees() finds the difference.
__attribute__((target("avx2,fma"))) void expFour(std::size_t n, const double* x, double* y)
{
    const __m256d invLn2N = _mm256_set1_pd(INV_LN2_N), shift = _mm256_set1_pd(SHIFT);
    const __m256d negLn2hiN = _mm256_set1_pd(NEG_LN2_HI_N), negLn2loN = _mm256_set1_pd(NEG_LN2_LO_N);
    const __m256d c2 = _mm256_set1_pd(C2), c3 = _mm256_set1_pd(C3), c4 = _mm256_set1_pd(C4),
                  c5 = _mm256_set1_pd(C5);
    const __m256d smallest = _mm256_set1_pd(0x1p-54), largest = _mm256_set1_pd(512.0);
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    const __m256i low7 = _mm256_set1_epi64x(127);
    const long long* table = reinterpret_cast<const long long*>(&TABLE[0][0]);
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
        const __m256d v = _mm256_loadu_pd(x + j);
        const __m256d a = _mm256_and_pd(v, magnitude);
        const __m256d plain = _mm256_and_pd(_mm256_cmp_pd(a, smallest, _CMP_GE_OQ), _mm256_cmp_pd(a, largest, _CMP_LT_OQ));
        const __m256d z = _mm256_fmadd_pd(v, invLn2N, shift);
        const __m256i ki = _mm256_castpd_si256(z);
        const __m256d kd = _mm256_sub_pd(z, shift);
        __m256d r = _mm256_fmadd_pd(kd, negLn2hiN, v);
        r = _mm256_fmadd_pd(kd, negLn2loN, r);
        const __m256i at = _mm256_slli_epi64(_mm256_and_si256(ki, low7), 1);
        const __m256d tail = _mm256_castsi256_pd(_mm256_i64gather_epi64(table, at, 8));
        const __m256i bits = _mm256_add_epi64(_mm256_i64gather_epi64(table + 1, at, 8), _mm256_slli_epi64(ki, 45));
        const __m256d p1 = _mm256_fmadd_pd(r, c3, c2);
        const __m256d t1 = _mm256_add_pd(r, tail);
        const __m256d r2 = _mm256_mul_pd(r, r);
        const __m256d p2 = _mm256_fmadd_pd(r, c5, c4);
        __m256d tmp = _mm256_fmadd_pd(p1, r2, t1);
        tmp = _mm256_fmadd_pd(_mm256_mul_pd(r2, r2), p2, tmp);
        const __m256d scale = _mm256_castsi256_pd(bits);
        const int mask = _mm256_movemask_pd(plain);
        if (mask == 0xf) {
            _mm256_storeu_pd(y + j, _mm256_fmadd_pd(scale, tmp, scale));
        } else {
            // From the values read (y may be x itself).
            alignas(32) double in[4];
            _mm256_store_pd(in, v);
            _mm256_storeu_pd(y + j, _mm256_fmadd_pd(scale, tmp, scale));
            for (int k = 0; k < 4; ++k) {
                if (!(mask & (1 << k))) y[j + k] = std::exp(in[k]);
            }
        }
    }
    for (; j < n; ++j) y[j] = std::exp(x[j]);
}

// The i-th value of the check below: every table entry at several
// remainders, then a sweep over the range of ln n.
double probe(std::size_t i, std::size_t count)
{
    if (i < 128 * 8) {
        const int k = static_cast<int>(i / 8), q = static_cast<int>(i % 8);
        return (k + (q - 3.5) / 8.0) * 0x1.62e42fefa39efp-8 - 37.0 * (q + 1);
    }
    const double t = static_cast<double>(i) / count;
    return -760.0 + 780.0 * t + 1e-3 * static_cast<double>(i % 97);
}

// The four-wide path against std::exp, a few hundred values at a time on
// the stack (static arrays would be twenty fresh pages for every program
// start that runs an equilibrium).
bool agrees()
{
    constexpr std::size_t COUNT = 128 * 8 + 4000, CHUNK = 256;
    double x[CHUNK], y[CHUNK];
    for (std::size_t from = 0; from < COUNT; from += CHUNK) {
        const std::size_t n = std::min(CHUNK, COUNT - from);
        for (std::size_t j = 0; j < n; ++j) x[j] = probe(from + j, COUNT);
        expFour(n, x, y);
        for (std::size_t j = 0; j < n; ++j) {
            const double e = std::exp(x[j]);
            if (std::memcmp(&e, &y[j], sizeof e) != 0) return false;
        }
    }
    return true;
}

bool available()
{
    // The processor's features first: the first call may come before the
    // constructors that read them have run (a static link orders them freely).
    static const bool ok = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return ok;
}

bool vectorized()
{
    static const bool ok = available() && agrees();
    return ok;
}

} // namespace
#endif

bool expBatchAvailable()
{
#if ZORVAN_EXP_BATCH
    return available();
#else
    return false;
#endif
}

bool expBatchVectorized()
{
#if ZORVAN_EXP_BATCH
    return vectorized();
#else
    return false;
#endif
}

void expBatch(std::size_t n, const double* x, double* y)
{
#if ZORVAN_EXP_BATCH
    if (vectorized()) {
        expFour(n, x, y);
        return;
    }
#endif
    for (std::size_t j = 0; j < n; ++j) y[j] = std::exp(x[j]);
}

} // namespace reaction
