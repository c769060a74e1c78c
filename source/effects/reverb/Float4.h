#pragma once

// Four single-precision lanes in one vector register. The reverb runs four
// delay taps, four filters or the left and right channel pairs side by side in
// one vector. Built on the project's one SIMD header: SSE2 on x86-64 (the
// baseline every 64-bit PC runs), NEON on arm64.

#include "simd/PortableSimd.h"

namespace lullora
{
struct Float4
{
    simde__m128 v;

    Float4() noexcept : v (simde_mm_setzero_ps()) {}
    Float4 (simde__m128 value) noexcept : v (value) {}
    explicit Float4 (float all) noexcept : v (simde_mm_set1_ps (all)) {}
    Float4 (float l0, float l1, float l2, float l3) noexcept : v (simde_mm_setr_ps (l0, l1, l2, l3)) {}

    static Float4 load (const float* aligned) noexcept { return simde_mm_load_ps (aligned); }
    static Float4 loadUnaligned (const float* p) noexcept { return simde_mm_loadu_ps (p); }
    void store (float* aligned) const noexcept { simde_mm_store_ps (aligned, v); }
    void storeUnaligned (float* p) const noexcept { simde_mm_storeu_ps (p, v); }

    float operator[] (int lane) const noexcept
    {
        alignas (16) float lanes[4];
        simde_mm_store_ps (lanes, v);
        return lanes[lane];
    }

    void set (int lane, float value) noexcept
    {
        alignas (16) float lanes[4];
        simde_mm_store_ps (lanes, v);
        lanes[lane] = value;
        v = simde_mm_load_ps (lanes);
    }

    float lane0() const noexcept { return simde_mm_cvtss_f32 (v); }

    float sum() const noexcept
    {
        const simde__m128 swapped = simde_mm_shuffle_ps (v, v, SIMDE_MM_SHUFFLE (2, 3, 0, 1));
        const simde__m128 pairs = simde_mm_add_ps (v, swapped);
        const simde__m128 high = simde_mm_movehl_ps (pairs, pairs);
        return simde_mm_cvtss_f32 (simde_mm_add_ss (pairs, high));
    }

    Float4& operator+= (Float4 o) noexcept
    {
        v = simde_mm_add_ps (v, o.v);
        return *this;
    }
    Float4& operator-= (Float4 o) noexcept
    {
        v = simde_mm_sub_ps (v, o.v);
        return *this;
    }
    Float4& operator*= (Float4 o) noexcept
    {
        v = simde_mm_mul_ps (v, o.v);
        return *this;
    }
};

inline Float4 operator+ (Float4 a, Float4 b) noexcept { return simde_mm_add_ps (a.v, b.v); }
inline Float4 operator- (Float4 a, Float4 b) noexcept { return simde_mm_sub_ps (a.v, b.v); }
inline Float4 operator* (Float4 a, Float4 b) noexcept { return simde_mm_mul_ps (a.v, b.v); }
inline Float4 operator/ (Float4 a, Float4 b) noexcept { return simde_mm_div_ps (a.v, b.v); }
inline Float4 operator- (Float4 a) noexcept { return simde_mm_sub_ps (simde_mm_setzero_ps(), a.v); }

inline Float4 min (Float4 a, Float4 b) noexcept { return simde_mm_min_ps (a.v, b.v); }
inline Float4 max (Float4 a, Float4 b) noexcept { return simde_mm_max_ps (a.v, b.v); }
inline Float4 sqrt (Float4 a) noexcept { return simde_mm_sqrt_ps (a.v); }

// Lane masks: all bits set where the comparison holds.
inline Float4 lessThan (Float4 a, Float4 b) noexcept { return simde_mm_cmplt_ps (a.v, b.v); }
inline Float4 lessOrEqual (Float4 a, Float4 b) noexcept { return simde_mm_cmple_ps (a.v, b.v); }
inline Float4 greaterOrEqual (Float4 a, Float4 b) noexcept { return simde_mm_cmpge_ps (a.v, b.v); }

// Per lane: mask ? a : b.
inline Float4 select (Float4 mask, Float4 a, Float4 b) noexcept
{
    return simde_mm_or_ps (simde_mm_and_ps (mask.v, a.v), simde_mm_andnot_ps (mask.v, b.v));
}

// Toward zero; exact for |x| < 2^31.
inline Float4 truncate (Float4 a) noexcept { return simde_mm_cvtepi32_ps (simde_mm_cvttps_epi32 (a.v)); }

// Toward minus infinity; exact for |x| < 2^31.
inline Float4 floor (Float4 a) noexcept
{
    const Float4 t = truncate (a);
    return t - select (lessThan (a, t), Float4 (1.0f), Float4 (0.0f));
}

// Whole-number lanes as integers, for indexing.
struct Int4
{
    alignas (16) int lanes[4];
};

inline Int4 toInt4 (Float4 wholeNumbers) noexcept
{
    Int4 r;
    simde_mm_store_si128 (reinterpret_cast<simde__m128i*> (r.lanes), simde_mm_cvttps_epi32 (wholeNumbers.v));
    return r;
}

// Lane 2: the right channel where a vector carries {L, L, R, R}.
inline float lane2 (Float4 a) noexcept { return simde_mm_cvtss_f32 (simde_mm_movehl_ps (a.v, a.v)); }

// {a0, a0, a2, a2}: spreads the left and right results of a stereo cascade
// (lanes 0 and 2) back over their channel's lane pair.
inline Float4 duplicateEvenLanes (Float4 a) noexcept
{
    return simde_mm_shuffle_ps (a.v, a.v, SIMDE_MM_SHUFFLE (2, 2, 0, 0));
}
} // namespace lullora
