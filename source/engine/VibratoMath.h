#pragma once

// The vibrato oscillator and the pitch step it gives, four samples at a time.
// The vibrato only needs its pitch to within a small fraction of a cent, and a
// voice evaluates both for every sample it plays, so they are cheap forms:
//
//   VibratoLanes           cos(phase + k increment) for the next four samples,
//                          moved on four samples at a time by a rotation and
//                          started afresh from the exact phase for every run of
//                          at most 64 samples: the cosine stays within 2e-6.
//   smallExponential       e^u for |u| <= 0.03 (the vibrato's reach is
//                          0.5 ln2 / 12 = 0.029): relative error below 5e-6.
//
// At the full half-semitone depth a cosine error e moves the pitch by 25 e
// cents and an exponential error e by 1731 e cents: together under 0.01 cent.

#include "effects/reverb/Float4.h"
#include "effects/reverb/VectorMath.h"

#include <cmath>

namespace lullora
{
namespace VibratoMath
{
constexpr float twoPi = 6.28318530717958647692f;

// The turn of the oscillator over four samples.
struct Rotation
{
    Float4 cosine, sine;

    explicit Rotation (float increment) noexcept
    {
        Float4 s, c;
        vectorSinCos (Float4 (4.0f * increment), s, c);
        cosine = c;
        sine = s;
    }
};

struct VibratoLanes
{
    Float4 cosine, sine;

    VibratoLanes (float phase, float increment) noexcept
    {
        vectorSinCos (Float4 (phase) + Float4 (0.0f, 1.0f, 2.0f, 3.0f) * Float4 (increment), sine, cosine);
    }

    void advance (const Rotation& r) noexcept
    {
        const Float4 c = cosine * r.cosine - sine * r.sine;
        sine = sine * r.cosine + cosine * r.sine;
        cosine = c;
    }
};

// e^u for small |u|: a quadratic Taylor polynomial.
inline Float4 smallExponential (Float4 u) noexcept { return Float4 (1.0f) + u * (Float4 (1.0f) + u * Float4 (0.5f)); }

// A phase brought back into [0, 2 pi).
inline float wrap (float phase) noexcept { return phase - std::floor (phase / twoPi) * twoPi; }
} // namespace VibratoMath
} // namespace lullora
