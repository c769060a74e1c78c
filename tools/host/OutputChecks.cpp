#include "OutputChecks.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace lullora::host
{
namespace
{
std::atomic<float> largestSeen { 0.0f };

void raiseLargestSeen (float magnitude)
{
    float seen = largestSeen.load();
    while (magnitude > seen && ! largestSeen.compare_exchange_weak (seen, magnitude))
    {
    }
}
} // namespace

// The bound follows the gain staging, per channel,
//     out = 0.7 x Volume x (R(x) + 0.72 x Space x W(R(x))),
//     R(x) = x + 6.981 x RoomMix x Conv(x),
// taking every stage at its worst at once:
// - x, the voices: up to 66 notes, each a recording peaking at 0.708
//   (-3 dBFS) times a velocity gain of at most 1.25 (Eternal) times the
//   resonator's largest gain, 2.8 (dry 1 - 0.5 plus its output gain 1.432 x 0.5
//   x the comb's resonance 1 / (1 - 0.6878)), all in phase: 66 x 2.5 = 163.
// - Conv, the room: each channel of the response is normalised to 0.125 in
//   energy (root of the sum of squares) after resampling to the running rate;
//   its largest gain at any frequency is 0.4 (small room) and 0.7 (large) at
//   44.1 kHz and grows with the square root of the rate, to 1.5 at 192 kHz.
//   R <= x x (1 + 6.981 x 1.5) = 11.5 x.
// - W, the reverb's wet signal: taken as twice its input (at full Space the
//   demo's peak grows by 2.1 x, i.e. W peaks near 1.5 x R): 1 + 0.72 x 2 = 2.44.
// - Volume at its real maximum 2: 0.7 x 2 = 1.4.
// 163 x 11.5 x 2.44 x 1.4 = 6400, rounded up to 8192 (+78 dBFS). No real
// playing comes near it (the loudest case validate plays, every note at full
// velocity with everything at maximum, peaks near 25); it is there to catch
// what no gain staging explains: runaway feedback, garbage or uninitialised
// memory, gains wrong by orders of magnitude.
const float OutputTally::outputBound = 8192.0f;

void OutputTally::inspect (const juce::AudioBuffer<float>& block, const juce::MidiBuffer& midiOut, bool bypassed)
{
    const int index = blockCount++;
    if (! clean())
        return;

    const int n = block.getNumSamples();
    const auto where = [&] (int channel, int sample) {
        return "block " + juce::String (index) + " (" + juce::String (n) + " samples), channel " + juce::String (channel)
               + ", sample " + juce::String (sample) + ": ";
    };

    for (int c = 0; c < block.getNumChannels(); ++c)
    {
        const float* samples = block.getReadPointer (c);
        for (int i = 0; i < n; ++i)
        {
            const float x = samples[i];
            const float magnitude = std::abs (x);
            if (! std::isfinite (x))
            {
                fault = where (c, i) + "not finite (" + juce::String (x) + ")";
                return;
            }
            if (x != 0.0f && magnitude < std::numeric_limits<float>::min())
            {
                fault = where (c, i) + "denormal (" + juce::String (x, 0, true) + ")";
                return;
            }
            if (magnitude > outputBound)
            {
                fault = where (c, i) + juce::String (x) + " beyond the bound " + juce::String (outputBound);
                return;
            }
            casePeak = std::max (casePeak, magnitude);
        }
    }

    largest = std::max (largest, casePeak);
    raiseLargestSeen (casePeak);
    if (! bypassed && ! midiOut.isEmpty())
        fault = "block " + juce::String (index) + ": " + juce::String (midiOut.getNumEvents())
                + " MIDI events came out of an instrument that produces none";
}

void OutputTally::merge (const OutputTally& other)
{
    if (clean() && ! other.clean())
        fault = other.fault;
    casePeak = std::max (casePeak, other.casePeak);
    largest = std::max (largest, other.largest);
    blockCount += other.blockCount;
}

void OutputTally::restart()
{
    fault.clear();
    blockCount = 0;
    casePeak = 0.0f;
}

float OutputTally::largestEver() noexcept { return largestSeen.load(); }
} // namespace lullora::host
