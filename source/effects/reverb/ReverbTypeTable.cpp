/*
 * Builds the three reverb type definitions on the first call and hands them out by clamped index.
 * Type two starts as a copy of type one, and type three as a copy of type two. Each then
 * overwrites the tap tilt, the comb delays and, for type three, the taps, diffuser and late gain.
 * The right channel's comb rows follow from the left rows plus a fixed offset. scaledTo() copies a
 * definition and multiplies every delay by the rate, leaving gains, tilts and counts as they are.
 */
#include "ReverbTypeTable.h"

#include <algorithm>

namespace lullora::reverb
{
namespace
{
using Lanes = ReverbTypeTable::Lanes;

// The left channel's tap j (4 x vector + lane) leans by a + j (b - a) / (N - 1)
// dB at full spread, alternately down (even j) and up (odd j), so the two
// channels' reflection patterns differ.
void setSpreadTilt (ReverbTypeTable& t, float a, float b, int n)
{
    for (int k = 0; k < t.tapVectors; ++k)
        for (int lane = 0; lane < ReverbTypeTable::lanes; ++lane)
        {
            const int j = ReverbTypeTable::lanes * k + lane;
            // For type one (a = 2.9, b = 3.6, n = 20), j = 0 gives -2.9, j = 1 gives +2.937 and j
            // = 19 gives +3.6. The callers pass n = lanes × tapVectors, and n must exceed 1.
            const float magnitude = a + static_cast<float> (j) * (b - a) / static_cast<float> (n - 1);
            t.tapSpread[static_cast<size_t> (k)][static_cast<size_t> (lane)] = (j % 2 == 0) ? -magnitude : magnitude;
        }
}

// Right stages that trail the left ones by a fixed time.
void setRightCombsOffset (ReverbTypeTable& t, float seconds)
{
    // Writes rows combStages .. 2 combStages - 1 from the left rows, so combStages and the left
    // rows must be set first.
    for (int k = 0; k < t.combStages; ++k)
        for (int lane = 0; lane < ReverbTypeTable::lanes; ++lane)
            t.combDelay[static_cast<size_t> (t.combStages + k)][static_cast<size_t> (lane)] =
                t.combDelay[static_cast<size_t> (k)][static_cast<size_t> (lane)] + seconds;
}

ReverbTypeTable makeTypeOne()
{
    ReverbTypeTable t;
    t.tapVectors = 5;
    t.tapDelay = { { { 0.0043f, 0.0215f, 0.0225f, 0.0268f },
                     { 0.027f, 0.0298f, 0.0458f, 0.0485f },
                     { 0.0572f, 0.0587f, 0.0595f, 0.0612f },
                     { 0.0707f, 0.0708f, 0.0726f, 0.0741f },
                     { 0.0753f, 0.0797f, 0.0f, 0.0f } } };
    t.tapGain = { { { 0.741f, 0.704f, 0.491f, 0.379f },
                    { 0.38f, 0.346f, 0.289f, 0.272f },
                    { 0.192f, 0.193f, 0.217f, 0.181f },
                    { 0.18f, 0.181f, 0.176f, 0.142f },
                    { 0.167f, 0.134f, 0.0f, 0.0f } } };
    // 20 = 4 lanes × 5 tap vectors, so the tilt reaches b on the last lane.
    setSpreadTilt (t, 2.9f, 3.6f, 20);

    t.diffuserDelay = { 0.0126f, 0.0373333f, 0.0126f, 0.0373333f };
    t.diffuserCoefficient = { -0.707f, 0.707f, -0.707f, 0.707f };

    t.combStages = 5;
    t.combDelay = { { { 0.051043f, 0.055144f, 0.061655f, 0.069611f },
                      { 0.076848f, 0.084396f, 0.091315f, 0.099634f },
                      { 0.107052f, 0.114781f, 0.122834f, 0.13065399f },
                      { 0.138118f, 0.146074f, 0.154036f, 0.16212799f },
                      { 0.170726f, 0.17899899f, 0.186689f, 0.196006f },
                      { 0.051516f, 0.054671f, 0.062128f, 0.069138f },
                      { 0.077321f, 0.083923f, 0.091788f, 0.099161f },
                      { 0.107525f, 0.114308f, 0.123307f, 0.130181f },
                      { 0.13859099f, 0.145601f, 0.154509f, 0.161655f },
                      { 0.171199f, 0.178526f, 0.187162f, 0.195533f } } };

    t.lateGain = 0.1f;
    t.modDelay = { 0.0223f, 0.0227f, 0.0229f, 0.0233f };
    return t;
}

ReverbTypeTable makeTypeTwo()
{
    // Keeps type one's taps, diffuser, five comb stages, late gain and modulated delay; only the
    // tilt and combs change.
    ReverbTypeTable t = makeTypeOne();
    setSpreadTilt (t, 2.8f, 3.3f, 20);
    // Clears all ten rows, so the right rows come only from the offset below.
    t.combDelay = {};
    t.combDelay[0] = { 0.051043f, 0.054671f, 0.061655f, 0.069138f };
    t.combDelay[1] = { 0.076848f, 0.083923f, 0.091315f, 0.099161f };
    t.combDelay[2] = { 0.107052f, 0.114308f, 0.122834f, 0.130181f };
    t.combDelay[3] = { 0.138118f, 0.145601f, 0.154036f, 0.161655f };
    t.combDelay[4] = { 0.170726f, 0.178526f, 0.186689f, 0.195533f };
    // Left stage 0, lane 0 at 0.051043 s gives a right delay of 0.051473 s.
    setRightCombsOffset (t, 0.00043f);
    return t;
}

ReverbTypeTable makeTypeThree()
{
    // A separate copy, because t's comb rows are cleared below and then refilled from it.
    const ReverbTypeTable two = makeTypeTwo();
    ReverbTypeTable t = two;
    t.tapVectors = 2;
    t.tapDelay = {};
    t.tapGain = {};
    t.tapSpread = {};
    t.tapDelay[0] = { 0.0199f, 0.0354f, 0.0389f, 0.0414f };
    t.tapDelay[1] = { 0.0699f, 0.0796f, 0.0f, 0.0f };
    t.tapGain[0] = { 1.02f, 0.818f, 0.635f, 0.719f };
    t.tapGain[1] = { 0.267f, 0.242f, 0.0f, 0.0f };
    // 8 = 4 lanes × 2 tap vectors.
    setSpreadTilt (t, 2.9f, 3.1f, 8);

    t.diffuserDelay = { 0.0077f, 0.0051f, 0.0077f, 0.0051f };
    t.diffuserCoefficient = { 0.707f, -0.707f, 0.707f, -0.707f };

    t.combStages = 4;
    t.combDelay = {};
    std::copy_n (two.combDelay.begin(), 4, t.combDelay.begin());
    // With four stages, the right rows land at 4 .. 7. For example, 0.051043 s becomes 0.0513655
    // s.
    setRightCombsOffset (t, 0.00032249998f);

    t.lateGain = 0.125f;
    return t;
}

Lanes scaled (const Lanes& seconds, float rate) noexcept
{
    // Seconds to samples, keeping the fraction: 0.0126 s at 48000 Hz gives 604.8.
    return { seconds[0] * rate, seconds[1] * rate, seconds[2] * rate, seconds[3] * rate };
}
} // namespace

const ReverbTypeTable& reverbTypeDefinition (int type) noexcept
{
    // Built on first use, so no other static can see it unbuilt.
    static const std::array<ReverbTypeTable, numReverbTypes> definitions { makeTypeOne(), makeTypeTwo(), makeTypeThree() };
    // Out-of-range types clamp: 5 gives Type Three, -1 gives Type One.
    return definitions[static_cast<size_t> (std::clamp (type, 0, numReverbTypes - 1))];
}

ReverbTypeTable ReverbTypeTable::scaledTo (float rate) const noexcept
{
    ReverbTypeTable t = *this;
    for (auto& d : t.tapDelay)
        d = scaled (d, rate);
    t.diffuserDelay = scaled (diffuserDelay, rate);
    // All ten rows are scaled, and rows that hold zero stay zero.
    for (auto& d : t.combDelay)
        d = scaled (d, rate);
    t.modDelay = scaled (modDelay, rate);
    return t;
}
} // namespace lullora::reverb
