#pragma once

// Four-lane transcendental functions for the reverb's coefficient updates
// (equaliser designs, comb feedback gains, damping low-passes). They run once
// per sample only while a setting ramps, four lanes at a time, so they are
// plain single-precision polynomials on SSE2 with no table look-ups.
//
// Ranges and measured accuracy (400000 points per range against double
// precision std:: results, tests/reverb/VectorMathTest.cpp):
//   vectorSin, vectorCos   |x| <= 2 pi (the reverb uses 0 .. pi): absolute
//                          error 7.7e-8, 1.5 ulp away from the zeros; below
//                          0.01 rad 0.5 ulp.
//   vectorTan              0 <= x <= 1.5 (the reverb uses pi f / r, at most
//                          pi 20000 / 44100 = 1.425): 2.8 ulp.
//   vectorExp              -87 <= x <= 88: 1.0 ulp. Results below the
//                          smallest normal float are exactly 0.
//   vectorPow10            -37.9 <= x <= 38: 1.2 ulp; 1.1 ulp over the comb
//                          gains' -3 .. 0. Results below the smallest normal
//                          float are exactly 0, so a comb whose decay is far
//                          shorter than its loop gets a zero gain, never a
//                          denormal one.
// The sine and cosine reduction is exact for |x| up to about 8000; nothing in
// the reverb comes near that.

#include "Float4.h"

namespace lullora
{
namespace vector_math_detail
{
inline simde__m128i roundToInt (Float4 x) noexcept { return simde_mm_cvtps_epi32 (x.v); } // nearest, ties to even

// 2^n for whole n in [-126, 127], built in the exponent field.
inline Float4 powerOfTwo (simde__m128i n) noexcept
{
    return simde_mm_castsi128_ps (simde_mm_slli_epi32 (simde_mm_add_epi32 (n, simde_mm_set1_epi32 (127)), 23));
}

// e^r for |r| <= ln2 / 2.
inline Float4 expReduced (Float4 r) noexcept
{
    Float4 p (1.9875691500e-4f);
    p = p * r + Float4 (1.3981999507e-3f);
    p = p * r + Float4 (8.3334519073e-3f);
    p = p * r + Float4 (4.1665795894e-2f);
    p = p * r + Float4 (1.6666665459e-1f);
    p = p * r + Float4 (5.0000001201e-1f);
    return p * (r * r) + r + Float4 (1.0f);
}

// 2^n * e^r, or exactly 0 where that lies below the smallest normal float.
inline Float4 scaleByPowerOfTwo (Float4 mantissa, Float4 n) noexcept
{
    const Float4 lowest (-126.0f);
    const Float4 clamped = min (max (n, lowest), Float4 (127.0f));
    const Float4 scaled = mantissa * powerOfTwo (roundToInt (clamped));
    const Float4 belowNormal = simde_mm_or_ps (lessThan (n, lowest).v, lessThan (scaled, Float4 (1.17549435e-38f)).v);
    return select (belowNormal, Float4 (0.0f), scaled);
}

inline Float4 abs (Float4 x) noexcept { return simde_mm_andnot_ps (simde_mm_set1_ps (-0.0f), x.v); }

// Reduces x by whole quarter turns: x = q (pi / 2) + z, |z| <= pi / 4.
// Returns z and q (as integers).
inline Float4 reduceQuarterTurns (Float4 x, simde__m128i& quadrant) noexcept
{
    const Float4 q (simde_mm_cvtepi32_ps (quadrant = roundToInt (x * Float4 (0.63661977236758134f))));
    // pi / 2 in three parts; the first two have few enough bits that q times
    // them is exact.
    Float4 z = x - q * Float4 (1.5703125f);
    z = z - q * Float4 (4.837512969970703125e-4f);
    z = z - q * Float4 (7.54978995489188216e-8f);
    return z;
}

// sin z and cos z for |z| <= pi / 4.
inline Float4 sinReduced (Float4 z, Float4 z2) noexcept
{
    Float4 p (-1.9515295891e-4f);
    p = p * z2 + Float4 (8.3321608736e-3f);
    p = p * z2 + Float4 (-1.6666654611e-1f);
    return p * z2 * z + z;
}

inline Float4 cosReduced (Float4 z2) noexcept
{
    Float4 p (2.443315711809948e-5f);
    p = p * z2 + Float4 (-1.388731625493765e-3f);
    p = p * z2 + Float4 (4.166664568298827e-2f);
    return p * z2 * z2 - Float4 (0.5f) * z2 + Float4 (1.0f);
}

inline Float4 laneMask (simde__m128i bits) noexcept
{
    return simde_mm_castsi128_ps (simde_mm_cmpeq_epi32 (bits, simde_mm_setzero_si128()));
}
} // namespace vector_math_detail

// sin x and cos x from one range reduction (an equaliser design needs both).
inline void vectorSinCos (Float4 x, Float4& sinOut, Float4& cosOut) noexcept
{
    using namespace vector_math_detail;
    simde__m128i quadrant;
    const Float4 z = reduceQuarterTurns (x, quadrant);
    const Float4 z2 = z * z;
    const Float4 s = sinReduced (z, z2);
    const Float4 c = cosReduced (z2);

    // Odd quadrants swap sine and cosine; quadrants 2, 3 negate the sine,
    // quadrants 1, 2 negate the cosine.
    const Float4 even = laneMask (simde_mm_and_si128 (quadrant, simde_mm_set1_epi32 (1)));
    const Float4 sinBase = select (even, s, c);
    const Float4 cosBase = select (even, c, s);
    const simde__m128i sinSign = simde_mm_slli_epi32 (simde_mm_and_si128 (quadrant, simde_mm_set1_epi32 (2)), 30);
    const simde__m128i cosSign = simde_mm_slli_epi32 (
        simde_mm_and_si128 (simde_mm_add_epi32 (quadrant, simde_mm_set1_epi32 (1)), simde_mm_set1_epi32 (2)), 30);
    sinOut = simde_mm_xor_ps (sinBase.v, simde_mm_castsi128_ps (sinSign));
    cosOut = simde_mm_xor_ps (cosBase.v, simde_mm_castsi128_ps (cosSign));
}

inline Float4 vectorSin (Float4 x) noexcept
{
    Float4 s, c;
    vectorSinCos (x, s, c);
    return s;
}

inline Float4 vectorCos (Float4 x) noexcept
{
    Float4 s, c;
    vectorSinCos (x, s, c);
    return c;
}

// Both parts come from the same reduced argument, so near pi / 2 the small
// cosine keeps its relative accuracy and the quotient stays within a few ulp.
inline Float4 vectorTan (Float4 x) noexcept
{
    Float4 s, c;
    vectorSinCos (x, s, c);
    return s / c;
}

inline Float4 vectorExp (Float4 x) noexcept
{
    using namespace vector_math_detail;
    const Float4 n (simde_mm_cvtepi32_ps (roundToInt (x * Float4 (1.44269504088896341f))));
    // ln 2 in two parts; n times the first is exact.
    Float4 r = x - n * Float4 (0.693359375f);
    r = r - n * Float4 (-2.12194440e-4f);
    return scaleByPowerOfTwo (expReduced (r), n);
}

// 10^x, for the comb feedback gains 10^(-3 delay / decay).
inline Float4 vectorPow10 (Float4 x) noexcept
{
    using namespace vector_math_detail;
    const Float4 n (simde_mm_cvtepi32_ps (roundToInt (x * Float4 (3.32192809488736235f))));
    // log10 2 in two parts; n times the first is exact, so the reduced
    // argument keeps full precision even for large exponents.
    Float4 r = x - n * Float4 (0.30078125f);
    r = r - n * Float4 (2.48745663981195214e-4f);
    return scaleByPowerOfTwo (expReduced (r * Float4 (2.30258509299404568f)), n);
}
} // namespace lullora
