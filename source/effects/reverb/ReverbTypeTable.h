#pragma once

// What tells the three reverb types ("Type One", "Type Two", "Type Three")
// apart: early-reflection taps, the first diffuser, the comb delays of the
// late network, its output gain and the modulated combs' base delay.
//
// The definitions hold seconds; scaledTo() turns every delay into samples for
// the engine rate, once per prepare.

#include <array>

namespace lullora::reverb
{
struct ReverbTypeTable
{
    static constexpr int lanes = 4;
    static constexpr int maxTapVectors = 5; // early-reflection tap vectors per channel
    static constexpr int maxCombStages = 5; // comb stages per channel

    using Lanes = std::array<float, lanes>;

    // Early reflections: the same delays on both channels; the right channel
    // takes the gains as they stand, the left one tilts them by the spread.
    int tapVectors = 0;
    std::array<Lanes, maxTapVectors> tapDelay {};
    std::array<Lanes, maxTapVectors> tapGain {};
    std::array<Lanes, maxTapVectors> tapSpread {}; // dB at full spread

    Lanes diffuserDelay {};
    Lanes diffuserCoefficient {};

    // Stages 0 .. combStages - 1 are the left channel's, then the right's.
    int combStages = 0;
    std::array<Lanes, 2 * maxCombStages> combDelay {};

    float lateGain = 0.0f;
    Lanes modDelay {};

    ReverbTypeTable scaledTo (float rate) const noexcept;
};

inline constexpr int numReverbTypes = 3;

// The definition of type 0 .. numReverbTypes - 1, delays in seconds.
const ReverbTypeTable& reverbTypeDefinition (int type) noexcept;
} // namespace lullora::reverb
