#pragma once

// The two rooms the instrument can be placed in, as shoebox models: geometry,
// absorption and the reverberation time per octave the tail is given. Both
// responses are stereo: two omni microphones left and right of a centre.

#include "engine/SampleInfos.h"

#include <array>
#include <cstdint>

namespace lullora
{
namespace soundgen
{
struct Point
{
    double x, y, z;
};

inline constexpr std::size_t octaveBandCount = 7;

// Octave bands from 125 Hz to 8 kHz, and the crossovers between them.
inline constexpr std::array<double, octaveBandCount> octaveCentres { 125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0 };
inline constexpr std::array<double, octaveBandCount - 1> octaveCrossovers { 177.0, 354.0, 707.0, 1414.0, 2828.0, 5657.0 };

struct RoomDesign
{
    const char* description;
    Point size; // metres along x, y, z; the floor is z = 0
    Point source;
    Point micCentre;
    double micOffset; // the left microphone sits at +offset in y, the right at -offset
    double wallAbsorption, floorAbsorption, ceilingAbsorption;
    double mixingTime; // seconds: image sources before, diffuse tail after
    double length;     // seconds
    std::array<double, octaveBandCount> t60;
    bool sideWallFlutter; // a narrow corridor: the echo between its long walls stays audible
    std::uint32_t seed;
};

// Same order as roomInfos: small, then large.
// A table aligned by column, kept as written.
// clang-format off
inline constexpr std::array<RoomDesign, 2> roomDesigns {{
    { "Small office", { 4.0, 3.2, 2.7 }, { 1.3, 1.1, 0.8 }, { 2.8, 1.9, 1.25 }, 0.12,
      0.12, 0.15, 0.45, 0.045, 0.75,
      { 0.55, 0.48, 0.42, 0.40, 0.38, 0.34, 0.26 }, false, 0x0FF1CE03u },
    { "Long corridor", { 30.0, 2.4, 3.0 }, { 6.0, 1.0, 1.0 }, { 12.0, 1.3, 1.5 }, 0.15,
      0.05, 0.03, 0.12, 0.100, 2.2,
      { 1.9, 1.85, 1.7, 1.6, 1.45, 1.2, 0.8 }, true, 0xC0441D08u },
}};
// clang-format on
static_assert (roomDesigns.size() == roomInfos.size(), "one room design per impulse response");

struct RoomSynthesis
{
    double speedOfSound = 343.0;    // m/s
    int impulseTaps = 32;           // Hann-windowed sinc per arrival
    double imageFadeSeconds = 0.02; // images fade out with cos^2 after the mixing time
    double matchSeconds = 0.01;     // window either side of the mixing time for level matching
    double flutterLevelDb = -6.0;   // side-wall echo under the diffuse noise
    double highPass = 20.0;         // Hz
    double highPassQ = 0.70710678118654752440;
    double fadeOutSeconds = 0.05;
    double peakDb = -6.0; // over both channels
};
inline constexpr RoomSynthesis roomSynthesis {};

inline constexpr std::size_t leftChannel = 0;
inline constexpr std::size_t rightChannel = 1;

inline Point microphonePosition (const RoomDesign& room, std::size_t channel)
{
    const double offset = channel == leftChannel ? room.micOffset : -room.micOffset;
    return { room.micCentre.x, room.micCentre.y + offset, room.micCentre.z };
}
} // namespace soundgen
} // namespace lullora
