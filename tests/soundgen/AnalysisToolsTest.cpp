// The measuring tools checked on signals whose answers are known, so that the
// sound checks cannot pass by measuring wrongly.

#include "SignalAnalysis.h"

#include "Biquad.h"
#include "Xorshift32.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lullora::soundgen
{
namespace
{
using namespace analysis;
constexpr double pi = 3.14159265358979323846;

// The factor 6.907755 is ln 1000, so the amplitude falls by 1000 (60 dB) at t = t60. For example,
// with t60 = 0.5 it has fallen to 0.001 at 0.5 s.
std::vector<double> decayingSine (double frequency, double t60, double seconds)
{
    std::vector<double> x (static_cast<std::size_t> (seconds * rate));
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        const double t = static_cast<double> (i) / rate;
        x[i] = std::sin (2.0 * pi * frequency * t) * std::exp (-6.907755 * t / t60);
    }
    return x;
}

// It uses the same 60 dB-at-t60 envelope on xorshift noise, and a fixed seed gives the same signal
// on every run.
std::vector<double> decayingNoise (double t60, double seconds, std::uint32_t seed)
{
    soundgen::Xorshift32 random (seed);
    std::vector<double> x (static_cast<std::size_t> (seconds * rate));
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = random.nextBipolar() * std::exp (-6.907755 * static_cast<double> (i) / rate / t60);
    return x;
}

TEST (AnalysisTools, PeakFinderReadsADecayingSineToAHundredthOfACent)
{
    for (double f : { 295.3, 1234.5, 9876.5 })
    {
        const auto x = decayingSine (f, 0.5, 0.6);
        // The search runs from 0.01 s to 0.25 s of a 0.6 s signal, within ±3 % of the true
        // frequency.
        const auto peak = findPeak (x, { 0.01, 0.25 }, f * 0.97, f * 1.03);
        EXPECT_NEAR (cents (peak.frequency, f), 0.0, 0.01) << f;
        // The peak must stand ten times above the reported edge magnitude, so a flat spectrum or a
        // peak at the search edge fails.
        EXPECT_GT (peak.magnitude, 10.0 * peak.edgeMagnitude);
    }
}

TEST (AnalysisTools, OctaveT30ReadsTheDecayOfExponentialNoise)
{
    // The two channels are independent noise with the same 0.8 s decay, and 5 % tolerance allows
    // ±0.04 s.
    const std::vector<std::vector<double>> pair { decayingNoise (0.8, 2.0, 12345u), decayingNoise (0.8, 2.0, 54321u) };
    for (double centre : { 125.0, 1000.0, 8000.0 })
        EXPECT_NEAR (octaveT30 (pair, centre), 0.8, 0.8 * 0.05) << centre << " Hz";
}

TEST (AnalysisTools, BandPassPassesItsCentreAndBlocksAnOctaveFarAway)
{
    const auto gainAt = [] (double f) {
        auto filter = soundgen::Biquad::bandPass (1000.0, 4.0);
        // A t60 of a million seconds makes the sine effectively steady, and the 0.2–0.3 s window
        // lets the filter settle. A unit sine is expected to read 0.5 at unit gain, hence the
        // division.
        auto x = decayingSine (f, 1.0e6, 0.5);
        filter.processInPlace (x);
        return windowedMagnitude (x, { 0.2, 0.3 }, f) / 0.5;
    };
    EXPECT_NEAR (gainAt (1000.0), 1.0, 0.01);
    EXPECT_LT (gainAt (2000.0), 0.2);
}

TEST (AnalysisTools, CorrelationOfIndependentNoiseIsNearZero)
{
    // The huge t60 gives steady noise. A signal correlates with itself to 1, while different seeds
    // must stay under 0.02.
    const auto a = decayingNoise (1.0e6, 0.5, 1u), b = decayingNoise (1.0e6, 0.5, 2u);
    EXPECT_NEAR (correlation (a, a, { 0.0, 0.5 }), 1.0, 1.0e-12);
    EXPECT_LT (std::abs (correlation (a, b, { 0.0, 0.5 })), 0.02);
}
} // namespace
} // namespace lullora::soundgen
