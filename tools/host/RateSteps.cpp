#include "BlockRunner.h"
#include "HostAutomation.h"
#include "RandomMidi.h"
#include "ValidationSteps.h"

#include <cmath>
#include <vector>

namespace lullora::host
{
namespace
{
const juce::String step = "rates";

// Enough audio for a case to start notes and run the whole chain, with the
// number of calls capped so that one-sample blocks (each a full pass of the
// chain, convolution included) stay affordable.
int blocksFor (double rate, int blockSize, bool longForm)
{
    const double seconds = longForm ? 0.25 : 0.1;
    const int wanted = (int) std::ceil (rate * seconds / blockSize);
    return juce::jlimit (3, longForm ? 1500 : 400, wanted);
}

juce::String caseName (const char* what, double rate, int blockSize, int channels)
{
    return juce::String (what) + " " + juce::String ((int) rate) + " Hz, block " + juce::String (blockSize)
           + (channels == 1 ? ", mono" : "");
}

std::vector<double> shuffledRates (juce::Random& random)
{
    std::vector<double> order (std::begin (ValidationRun::rates), std::end (ValidationRun::rates));
    for (size_t i = order.size() - 1; i > 0; --i)
        std::swap (order[i], order[(size_t) random.nextInt ((int) i + 1)]);
    return order;
}

// Every rate at one block size, each prepared straight after the last one
// without releasing in between, as hosts do when the user changes the rate.
void sweepRates (ValidationRun& run, BlockRunner& runner, RandomMidi& midiSource, juce::Random& random, int blockSize,
                 const std::vector<double>& order)
{
    juce::MidiBuffer midi;
    for (const double rate : order)
    {
        runner.prepare (rate, blockSize);
        runner.tally.restart();
        const int blocks = blocksFor (rate, blockSize, run.longForm);
        for (int b = 0; b < blocks; ++b)
        {
            if (b == 0)
                midiSource.addChord (midi, 6, 100);
            else if (random.nextInt (8) == 0)
                midiSource.fill (midi, blockSize, 1 + random.nextInt (3));
            runner.process (blockSize, midi);
        }
        run.check (runner.tally.clean(), step, caseName ("prepared at", rate, blockSize, runner.channels()),
                   runner.tally.firstFault());
    }
}

// Blocks of any length up to the prepared maximum, zero included, as hosts
// hand out around loop points and automation splits.
void variableBlocks (ValidationRun& run, BlockRunner& runner, RandomMidi& midiSource, juce::Random& random, double rate)
{
    const int maximum = ValidationRun::blockSizes[3 + random.nextInt (5)];
    if (random.nextBool())
        runner.release();
    runner.prepare (rate, maximum);
    runner.tally.restart();

    juce::MidiBuffer midi;
    midiSource.addChord (midi, 6, 100);
    const int blocks = run.repeats (60, 400);
    for (int b = 0; b < blocks; ++b)
    {
        const int pick = random.nextInt (8);
        const int n = pick == 0   ? 0
                      : pick == 1 ? maximum
                      : pick == 2 ? 1 + random.nextInt (4)
                                  : random.nextInt (maximum + 1);
        if (random.nextInt (6) == 0)
            midiSource.fill (midi, n, 1 + random.nextInt (3));
        runner.process (n, midi);
    }
    run.check (runner.tally.clean(), step, caseName ("variable blocks up to", rate, maximum, runner.channels()),
               runner.tally.firstFault());
}
} // namespace

void validateRates (ValidationRun& run)
{
    auto random = run.randomFor (step);
    auto instance = run.load (step);
    if (instance == nullptr)
        return;
    RandomMidi midiSource (random);
    BlockRunner runner (*instance, random.nextInt64());

    for (const int blockSize : ValidationRun::blockSizes)
    {
        HostAutomation::randomiseAll (*instance, random, false);
        sweepRates (run, runner, midiSource, random, blockSize, shuffledRates (random));
    }
    for (const double rate : shuffledRates (random))
        variableBlocks (run, runner, midiSource, random, rate);
    runner.release();

    // A mono output, where the bundle's format offers it.
    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    if (! instance->setBusesLayout (mono))
    {
        run.report.note ("  rates: the bundle offers no mono output here; mono cases skipped");
        return;
    }
    const auto order = shuffledRates (random);
    for (int i = 0; i < run.repeats (2, 8); ++i)
    {
        const int blockSize = ValidationRun::blockSizes[random.nextInt ((int) std::size (ValidationRun::blockSizes))];
        sweepRates (run, runner, midiSource, random, blockSize, { order[(size_t) i % order.size()] });
        variableBlocks (run, runner, midiSource, random, order[(size_t) (i + 1) % order.size()]);
    }
    runner.release();
}
} // namespace lullora::host
