// The nine music-box notes as the plug-in will decode them: format, cleanliness,
// tuning, the tooth's overtones and the decay.

#include "GeneratedSounds.h"
#include "SignalAnalysis.h"

#include "NoteDesign.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lullora::soundgen
{
namespace
{
using namespace analysis;

struct NoteCase
{
    std::size_t row;            // in the bank
    std::size_t frames;         // the recording's length
    double expectedFundamental; // Hz, 442-based tuning
    int overtonesInBand;        // the beam's overtones below 20 kHz
};

// Overtones above 20 kHz are left out, so the treble teeth keep only their
// second mode; the lowest tooth keeps even its fourth, faded almost to nothing.
const NoteCase noteCases[] {
    { 0, 190136, 294.9996, 3 }, { 1, 209475, 393.7772, 2 },  { 2, 176388, 496.1282, 2 },
    { 3, 160735, 556.8851, 2 }, { 4, 147574, 589.9992, 2 },  { 5, 160511, 884.0000, 1 },
    { 6, 179136, 992.2565, 1 }, { 7, 114175, 1113.7702, 1 }, { 8, 146021, 1179.9984, 1 },
};

void PrintTo (const NoteCase& c, std::ostream* os) { *os << soundgen::noteDesigns[c.row].label; }

class NoteFile : public testing::TestWithParam<NoteCase>
{
protected:
    const soundgen::NoteDesign& design() const { return soundgen::noteDesigns[GetParam().row]; }
    const WavFile& wav() const { return generatedFile (sampleInfos[GetParam().row].fileName); }
    std::vector<double> signal() const { return toUnit (wav().samples.at (0)); }
    double lengthSeconds() const { return static_cast<double> (GetParam().frames) / rate; }
};

TEST_P (NoteFile, IsMono24BitPcmOfTheRecordingsLengthWithMetadataAfterTheAudio)
{
    const auto& w = wav();
    ASSERT_TRUE (w.wellFormed);
    EXPECT_EQ (w.formatTag, 1);
    EXPECT_EQ (w.channelCount, 1);
    EXPECT_EQ (w.sampleRate, 44100);
    EXPECT_EQ (w.bitsPerSample, 24);
    EXPECT_EQ (w.frames(), GetParam().frames);
    EXPECT_EQ (w.chunkIds, (std::vector<std::string> { "fmt ", "data", "LIST" }));
    EXPECT_NE (w.infoName.find (design().label), std::string::npos) << w.infoName;
}

TEST_P (NoteFile, StartsAndEndsAtZeroWithoutClippingOrOffset)
{
    const auto& s = wav().samples.at (0);
    ASSERT_FALSE (s.empty());
    EXPECT_EQ (s.front(), 0);
    EXPECT_EQ (s.back(), 0);

    int peak = 0;
    for (auto v : s)
        peak = std::max (peak, std::abs (v));
    EXPECT_LT (peak, fullScale24 - 1) << "full-scale samples";
    EXPECT_NEAR (20.0 * std::log10 (static_cast<double> (peak) / fullScale24), soundgen::noteFinish.peakDb, 0.01);

    EXPECT_LT (std::abs (mean (signal())), std::pow (10.0, -80.0 / 20.0));
}

TEST_P (NoteFile, FundamentalIsWithinACentOf442Tuning)
{
    const double f1 = GetParam().expectedFundamental;
    const auto peak = findPeak (signal(), { 0.3, 1.0 }, f1 * std::pow (2.0, -50.0 / 1200.0),
                                f1 * std::pow (2.0, 50.0 / 1200.0));
    EXPECT_NEAR (cents (peak.frequency, f1), 0.0, 1.0) << "measured " << peak.frequency << " Hz";
    EXPECT_GT (peak.magnitude, 10.0 * peak.edgeMagnitude);
}

TEST_P (NoteFile, OvertonesStandAtTheToothsRatiosAndNoneAbove20kHz)
{
    const auto& synthesis = soundgen::toothSynthesis;
    const double f1 = GetParam().expectedFundamental;
    const auto x = signal();

    std::vector<double> overtones;
    for (const auto& r : soundgen::registerDesigns)
        if (r.toothRegister == design().toothRegister)
            for (const auto& mode : r.modes)
                overtones.push_back (mode.ratio);

    int inBand = 0;
    for (double ratio : overtones)
    {
        const double expected = ratio * f1;
        if (expected >= synthesis.bandTop)
        {
            // Where it would be heard if it were there, folded back below half the rate.
            const double folded = std::fmod (expected, rate);
            const double heard = folded < 0.5 * rate ? folded : rate - folded;
            EXPECT_LT (windowedMagnitude (x, { 0.01, 0.1 }, heard), 1.0e-5) << "ratio " << ratio << " above the band";
            continue;
        }
        ++inBand;

        // Just past the pin click; long enough to resolve 1 % at this frequency.
        const Span span { 0.01, std::max (0.02, 200.0 / expected) };
        const auto peak = findPeak (x, span, expected * 0.97, expected * 1.03);
        EXPECT_NEAR (peak.frequency / f1 / ratio, 1.0, 0.005) << "ratio " << ratio << " measured " << peak.frequency / f1;
        EXPECT_GT (peak.magnitude, 10.0 * peak.edgeMagnitude) << "no peak at ratio " << ratio;
    }
    EXPECT_EQ (inBand, GetParam().overtonesInBand);

    // The octave from the tine sliding on its support.
    const double octave = synthesis.octaveRatio * f1;
    const auto peak = findPeak (x, { 0.01, 200.0 / octave }, octave * 0.97, octave * 1.03);
    EXPECT_NEAR (peak.frequency / octave, 1.0, 0.005);
    EXPECT_GT (peak.magnitude, 10.0 * peak.edgeMagnitude);
}

TEST_P (NoteFile, DecaysSteadilyOverTheFileLength)
{
    const double block = 0.05;
    const auto rms = blockRms (signal(), 0.05, lengthSeconds(), block);
    ASSERT_GT (rms.size(), 40u);
    for (std::size_t i = 1; i < rms.size(); ++i)
        EXPECT_LT (rms[i], rms[i - 1]) << "block " << i;

    // Past the overtones, the fundamental alone: about 60 dB down at the end.
    const auto late = blockRms (signal(), 0.5, lengthSeconds() - soundgen::noteFinish.fadeOutSeconds, block);
    EXPECT_NEAR (t60FromBlocks (late, block) / lengthSeconds(), 1.0, 0.1);
}

std::string noteName (const testing::TestParamInfo<NoteCase>& info)
{
    std::string name = soundgen::noteDesigns[info.param.row].label;
    for (auto& c : name)
        if (c == '#')
            c = 's';
    return name;
}

INSTANTIATE_TEST_SUITE_P (Bank, NoteFile, testing::ValuesIn (noteCases), noteName);
} // namespace
} // namespace lullora::soundgen
