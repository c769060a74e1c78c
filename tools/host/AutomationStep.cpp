/*
 * Checks that the output stays within the tally's checks while automatable parameters change in
 * the middle of blocks. For each of three settings, two fixed and one drawn from ValidationRun's
 * lists, it prepares the runner, restarts the tally and randomises all parameters. It then plays a
 * chord and a run of automated blocks, and records one check for that setting.
 */
#include "BlockRunner.h"
#include "HostAutomation.h"
#include "HostedParameters.h"
#include "RandomMidi.h"
#include "ValidationSteps.h"

#include <algorithm>
#include <vector>

namespace lullora::host
{
namespace
{
const juce::String step = "automation";

// One host block with parameter changes at random offsets inside it. The
// hosting layer delivers a change at the start of the next call, so a host
// that wants one at an offset splits the block there (as hosts do for
// plug-in formats without sample-accurate events); pieces may be empty.
void automatedBlock (BlockRunner& runner, juce::AudioPluginInstance& instance, RandomMidi& midiSource, juce::Random& random,
                     const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    const int n = runner.maximumBlockSize();
    // Both ends of the block plus 1 to 3 random cut points in [0, n], sorted. With n = 512 and
    // cuts 300 and 300, the list {0, 300, 300, 512} gives pieces of 300, 0 and 212 samples.
    std::vector<int> cuts { 0, n };
    for (int i = 1 + random.nextInt (3); i > 0; --i)
        cuts.push_back (random.nextInt (n + 1));
    std::sort (cuts.begin(), cuts.end());

    juce::MidiBuffer midi;
    for (size_t piece = 0; piece + 1 < cuts.size(); ++piece)
    {
        // Nothing changes before the first piece, so the changes land exactly at each later cut.
        if (piece > 0)
            for (int changes = 1 + random.nextInt (3); changes > 0; --changes)
                HostAutomation::moveOne (instance, parameters, random);
        const int length = cuts[piece + 1] - cuts[piece];
        if (random.nextInt (4) == 0)
            midiSource.fill (midi, length, 1 + random.nextInt (4));
        runner.process (length, midi);
    }
}
} // namespace

void validateAutomation (ValidationRun& run)
{
    auto random = run.randomFor (step);
    auto instance = run.load (step);
    // Without an instance there is nothing to check in this step.
    if (instance == nullptr)
        return;
    RandomMidi midiSource (random);
    BlockRunner runner (*instance, random.nextInt64());
    const auto parameters = HostedParameters::automatable (*instance);

    const struct
    {
        double rate;
        int blockSize;
    } settings[] = {
        { 44100.0, 512 },
        { 96000.0, 1024 },
        { ValidationRun::rates[random.nextInt ((int) std::size (ValidationRun::rates))],
          ValidationRun::blockSizes[random.nextInt ((int) std::size (ValidationRun::blockSizes))] },
    };
    for (const auto& setting : settings)
    {
        runner.prepare (setting.rate, setting.blockSize);
        // Restarting the tally per setting makes each check count only that setting's blocks.
        runner.tally.restart();
        HostAutomation::randomiseAll (*instance, random, false);
        juce::MidiBuffer chord;
        midiSource.addChord (chord, 8, 110);
        runner.process (setting.blockSize, chord);

        const int samples = run.repeats (100000, 1000000);
        // The block count is samples / blockSize held within 40 and the second repeats value. For
        // example, 100000 samples in blocks of 512 gives 195, which a bound of 150 lowers to 150.
        const int blocks = juce::jlimit (40, run.repeats (150, 1500), samples / setting.blockSize);
        for (int b = 0; b < blocks; ++b)
            automatedBlock (runner, *instance, midiSource, random, parameters);
        run.check (runner.tally.clean(), step,
                   "changes at random offsets, " + juce::String ((int) setting.rate) + " Hz, blocks of "
                       + juce::String (setting.blockSize),
                   runner.tally.firstFault());
    }
    // Released once, at the end. Between settings the runner is only re-prepared, as it does for
    // rate or size changes.
    runner.release();
}
} // namespace lullora::host
