// The nine music-box notes as the plug-in will decode them: format, cleanliness,
// tuning, the tooth's overtones and the decay.

#include "GeneratedSounds.h"
#include "SignalAnalysis.h"

#include "NoteDesign.h"
#include "ToothModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace analysis;

struct NoteCase
{
    std::size_t row;            // in the bank
    double expectedFundamental; // Hz, 442-based tuning
    int overtonesInBand;        // the beam's overtones below 20 kHz
};

// Overtones above 20 kHz are left out, so the treble teeth keep only their
// second mode; the lowest tooth keeps even its fourth, faded almost to nothing.
const NoteCase noteCases[] {
    { 0, 294.9996, 3 }, { 1, 393.7772, 2 }, { 2, 496.1282, 2 },
    { 3, 556.8851, 2 }, { 4, 589.9992, 2 }, { 5, 884.0000, 1 },
    { 6, 992.2565, 1 }, { 7, 1113.7702, 1 }, { 8, 1179.9984, 1 },
};

class NoteFile : public testing::TestWithParam<NoteCase>
{
protected:
    const soundgen::NoteDesign& design() const { return soundgen::noteDesigns[GetParam().row]; }
    const WavFile& wav() const { return generatedFile (sampleInfos[GetParam().row].fileName); }
    std::vector<double> signal() const { return toUnit (wav().samples.at (0)); }
    double lengthSeconds() const { return design().frames / rate; }
};

TEST_P (NoteFile, IsMono24BitPcmOfTheRecordingsLengthWithMetadataAfterTheAudio)
{
    const auto& w = wav();
    ASSERT_TRUE (w.wellFormed);
    EXPECT_EQ (w.formatTag, 1);
    EXPECT_EQ (w.channelCount, 1);
    EXPECT_EQ (w.sampleRate, 44100);
    EXPECT_EQ (w.bitsPerSample, 24);
    EXPECT_EQ (w.frames(), static_cast<std::size_t> (design().frames));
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
    EXPECT_LT (peak, 8388607) << "full-scale samples";
    EXPECT_NEAR (20.0 * std::log10 (peak / 8388608.0), soundgen::noteFinish.peakDb, 0.01);

    EXPECT_LT (std::abs (mean (signal())), std::pow (10.0, -80.0 / 20.0));
}

TEST_P (NoteFile, FundamentalIsWithinACentOf442Tuning)
{
    const double f1 = GetParam().expectedFundamental;
    const auto peak = findPeak (signal(), { 0.3, 1.0 }, f1 * std::pow (2.0, -50.0 / 1200.0), f1 * std::pow (2.0, 50.0 / 1200.0));
    EXPECT_NEAR (cents (peak.frequency, f1), 0.0, 1.0) << "measured " << peak.frequency << " Hz";
    EXPECT_GT (peak.magnitude, 10.0 * peak.edgeMagnitude);
}

TEST_P (NoteFile, OvertonesStandAtTheToothsRatios)
{
    const soundgen::ToothModel tooth (design());
    const double f1 = GetParam().expectedFundamental;
    const auto x = signal();

    int overtones = 0;
    for (const auto& p : tooth.partials())
    {
        if (p.ratio == 1.0)
            continue;
        overtones += p.inharmonic ? 1 : 0;

        // Past the pin click, over about the first 30 dB of this partial's decay.
        const Span span { 0.01, std::clamp (p.t60 / 2.0, 0.04, 0.5) };
        const double expected = p.ratio * f1;
        const auto peak = findPeak (x, span, expected * 0.97, expected * 1.03);
        const double ratioError = peak.frequency / f1 / p.ratio - 1.0;
        EXPECT_LT (std::abs (ratioError), 0.005) << "ratio " << p.ratio << " measured " << peak.frequency / f1;
        EXPECT_GT (peak.magnitude, 10.0 * peak.edgeMagnitude) << "no peak at ratio " << p.ratio;
    }
    EXPECT_EQ (overtones, GetParam().overtonesInBand);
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
