// The two room impulse responses: stereo format, timing of the direct sound,
// reverberation time per octave and the independence of the two channels.

#include "GeneratedSounds.h"
#include "SignalAnalysis.h"

#include "RoomDesign.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lullora::soundgen
{
namespace
{
using namespace analysis;

// One parameter of the room suite. `row` indexes both `roomDesigns` and `roomInfos`, so the two
// tables must list the rooms in the same order.
struct RoomCase
{
    std::size_t row;
    const char* name;
    bool flutters; // the corridor's echo between its long walls
};

// Row 0 is expected to have no flutter echo and row 1 is expected to have one;
// OnlyTheCorridorFluttersBetweenItsSideWalls branches on this flag.
const RoomCase roomCases[] { { 0, "Small", false }, { 1, "Large", true } };

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo (const RoomCase& c, std::ostream* os) { *os << c.name; }

class RoomFile : public testing::TestWithParam<RoomCase>
{
protected:
    const soundgen::RoomDesign& room() const { return soundgen::roomDesigns[GetParam().row]; }
    const WavFile& wav() const { return generatedFile (roomInfos[GetParam().row].fileName); }
    // `at` throws if the file decoded fewer channels than asked for. Samples are scaled so that
    // 24-bit full scale reads 1.0.
    std::vector<double> channel (std::size_t c) const { return toUnit (wav().samples.at (c)); }
};

TEST_P (RoomFile, IsStereo24BitPcmOfTheRoomsLength)
{
    const auto& w = wav();
    ASSERT_TRUE (w.wellFormed);
    EXPECT_EQ (w.formatTag, 1);
    EXPECT_EQ (w.channelCount, 2);
    EXPECT_EQ (w.sampleRate, 44100);
    EXPECT_EQ (w.bitsPerSample, 24);
    // Expected frames are the room's length in seconds times 44100, rounded. For example, 1.5 s
    // gives 66150 frames.
    EXPECT_EQ (w.frames(), static_cast<std::size_t> (std::lround (room().length * rate)));
    // The whole list must match in order, so a missing, extra, repeated or reordered chunk fails.
    EXPECT_EQ (w.chunkIds, (std::vector<std::string> { "fmt ", "data", "LIST" }));
}

TEST_P (RoomFile, StartsAndEndsAtZeroWithoutClippingOrOffset)
{
    ASSERT_EQ (wav().samples.size(), 2u);
    int peak = 0;
    for (const auto& s : wav().samples)
    {
        EXPECT_EQ (s.front(), 0);
        EXPECT_EQ (s.back(), 0);
        for (auto v : s)
            peak = std::max (peak, std::abs (v));
    }
    // A magnitude below 8388607 rules out both extreme codes, -8388608 and +8388607.
    EXPECT_LT (peak, fullScale24 - 1) << "full-scale samples";
    // The peak in dB relative to full scale must match the design within 0.01 dB. For example, a
    // peak of 4194304 reads about -6.02 dB.
    EXPECT_NEAR (20.0 * std::log10 (static_cast<double> (peak) / fullScale24), soundgen::roomSynthesis.peakDb, 0.01);

    // -80 dB is 1e-4 of full scale, the bound on each channel's DC offset.
    for (std::size_t c = 0; c < 2; ++c)
        EXPECT_LT (std::abs (mean (channel (c))), std::pow (10.0, -80.0 / 20.0)) << "channel " << c;
}

// The left microphone stands on the +y side of the centre, the right one on the -y side.
TEST_P (RoomFile, DirectSoundArrivesAfterTheTravelTimeToEachMicrophone)
{
    const auto& r = room();
    for (std::size_t c = 0; c < 2; ++c)
    {
        // Channel 0 sits micOffset towards +y and channel 1 the same distance towards -y.
        const double micY = r.micCentre.y + (c == 0 ? r.micOffset : -r.micOffset);
        const double dx = r.source.x - r.micCentre.x, dy = r.source.y - micY, dz = r.source.z - r.micCentre.z;
        const double expected = std::sqrt (dx * dx + dy * dy + dz * dz) / soundgen::roomSynthesis.speedOfSound;

        const auto x = channel (c);
        double peak = 0.0;
        for (double v : x)
            peak = std::max (peak, std::abs (v));
        std::size_t i = 0;
        // Walks to the first sample reaching half the channel's peak, taken as the direct sound's
        // arrival, then climbs to that pulse's local maximum.
        while (std::abs (x[i]) < 0.5 * peak)
            ++i;
        while (i + 1 < x.size() && std::abs (x[i + 1]) > std::abs (x[i]))
            ++i;
        // Parabola through the top three samples.
        const double a = std::abs (x[i - 1]), b = std::abs (x[i]), d = std::abs (x[i + 1]);
        // Vertex of the parabola through the three magnitudes, in fractional samples. For example,
        // a = 0.8, b = 1, d = 0.4 gives i + 0.5 * 0.4 / -0.8 = i - 0.25.
        const double measured = (static_cast<double> (i) + 0.5 * (a - d) / (a - 2.0 * b + d)) / rate;
        // 0.1 ms is about 4.4 samples at 44.1 kHz.
        EXPECT_NEAR (measured * 1000.0, expected * 1000.0, 0.1) << "channel " << c << ", milliseconds";
    }
}

// Averaged over both microphones, as a room is measured at more than one spot:
// a single short response leaves the low octaves with few degrees of freedom.
TEST_P (RoomFile, ReverberationTimePerOctaveFollowsTheDesign)
{
    const auto& r = room();
    const std::vector<std::vector<double>> microphones { channel (0), channel (1) };
    for (std::size_t b = 0; b < soundgen::octaveBandCount; ++b)
    {
        // The lowest and highest octaves get 20 % leeway and the others 15 %.
        const bool edgeBand = b == 0 || b + 1 == soundgen::octaveBandCount;
        const double tolerance = edgeBand ? 0.2 : 0.15;
        // Both channels go in together, so the decay is fitted to their summed band energy.
        const double t30 = octaveT30 (microphones, soundgen::octaveCentres[b]);
        EXPECT_NEAR (t30 / r.t60[b], 1.0, tolerance)
            << soundgen::octaveCentres[b] << " Hz: T30 " << t30 << " s, design " << r.t60[b] << " s";
    }
}

TEST_P (RoomFile, LateTailsOfTheTwoChannelsAreIndependent)
{
    const auto& r = room();
    // The span skips the early reflections and the image-source fade, and stops before the
    // fade-out, so only the late tail is compared.
    const double from = r.mixingTime + soundgen::roomSynthesis.imageFadeSeconds;
    const double to = r.length - soundgen::roomSynthesis.fadeOutSeconds;
    const double rho = correlation (channel (0), channel (1), { from, to - from });
    EXPECT_LT (std::abs (rho), 0.3);
}

TEST_P (RoomFile, OnlyTheCorridorFluttersBetweenItsSideWalls)
{
    const auto& r = room();
    // The round trip across the room's y dimension. For example, 3.43 m at 343 m/s gives 20 ms.
    const double period = 2.0 * r.size.y / soundgen::roomSynthesis.speedOfSound;
    const double from = r.mixingTime + soundgen::roomSynthesis.imageFadeSeconds;
    // The end is pulled back two periods so that the lagged samples envelopeRepetition compares
    // also stay clear of the fade-out.
    const double to = r.length - soundgen::roomSynthesis.fadeOutSeconds - 2.0 * period;
    for (std::size_t c = 0; c < 2; ++c)
    {
        const double repetition = envelopeRepetition (channel (c), { from, to - from }, period);
        // The thresholds 0.3 and 0.15 leave a gap, so a room near the boundary fails either way
        // rather than passing by chance.
        if (GetParam().flutters)
            EXPECT_GT (repetition, 0.3) << "channel " << c;
        else
            EXPECT_LT (repetition, 0.15) << "channel " << c;
    }
}

// Names each instance after its room, for example
// Rooms/RoomFile.IsStereo24BitPcmOfTheRoomsLength/Small.
std::string roomName (const testing::TestParamInfo<RoomCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P (Rooms, RoomFile, testing::ValuesIn (roomCases), roomName);
} // namespace
} // namespace lullora::soundgen
