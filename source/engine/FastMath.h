#pragma once

// Cheap scalar cosine and exp2 for the voices' per-sample vibrato and pitch.
// fastExp2 stays within 2e-7 relative error (under 0.001 cent) and fastCos
// within 1e-6 absolute; a test holds them to that.

#include <cstdint>
#include <cstring>

namespace FastMath
{
constexpr float twoPi = 6.28318530717958647692f;
constexpr float pi = 3.14159265358979323846f;
constexpr float halfPi = 1.57079632679489661923f;

// 2^x for the small exponents of a vibrato and detune (|x| well under 126).
inline float fastExp2 (float x) noexcept
{
    const float whole = static_cast<float> (static_cast<int32_t> (x + (x >= 0.0f ? 0.5f : -0.5f)));
    const float f = (x - whole) * 0.693147180559945f; // |f| <= ln 2 / 2
    // e^f by its Taylor series: the seventh term is below 1.3e-7.
    const float p = 1.0f + f * (1.0f + f * (1.0f / 2.0f + f * (1.0f / 6.0f + f * (1.0f / 24.0f
                  + f * (1.0f / 120.0f + f * (1.0f / 720.0f))))));
    const int32_t exponentBits = (static_cast<int32_t> (whole) + 127) << 23;
    float scale;
    std::memcpy (&scale, &exponentBits, sizeof scale);
    return p * scale;
}

// cos(x) for 0 <= x < 2 pi, the range the vibrato phase lives in.
inline float fastCos (float x) noexcept
{
    // Fold to [0, pi], then cos(x) = -cos(pi - x) keeps the argument within pi/2.
    if (x > pi)
        x = twoPi - x;
    float sign = 1.0f;
    if (x > halfPi)
    {
        x = pi - x;
        sign = -1.0f;
    }
    const float x2 = x * x;
    const float c = 1.0f + x2 * (-1.0f / 2.0f + x2 * (1.0f / 24.0f + x2 * (-1.0f / 720.0f
                  + x2 * (1.0f / 40320.0f + x2 * (-1.0f / 3628800.0f)))));
    return sign * c;
}
} // namespace FastMath
