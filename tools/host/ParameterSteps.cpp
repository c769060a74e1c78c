/*
 * Validates a loaded instrument's parameters the way a host drives them, at 48 kHz in 512-sample
 * blocks. Each case sets values through HostAutomation, plays a chord or the whole keyboard
 * through a BlockRunner, and reports the runner's output tally to the ValidationRun;
 * single-parameter cases also check that the value reads back. The cases run in order: each
 * automatable parameter alone at 0, 1 and random values, then all parameters at each end, then the
 * loudest named settings under every playable note.
 */
#include "BlockRunner.h"
#include "HostAutomation.h"
#include "HostedParameters.h"
#include "RandomMidi.h"
#include "ValidationSteps.h"
#include "engine/SampleInfos.h"

#include <cmath>

namespace lullora::host
{
namespace
{
const juce::String step = "parameters";
constexpr int blockSize = 512;

// Plays a loud chord and runs long enough for the room and the reverb to
// build up under it.
void playCase (BlockRunner& runner, RandomMidi& midiSource, int chordSize, int blocks)
{
    // A fresh tally per case charges each fault to the case that caused it. blocks counts the
    // chord's own block: 30 means the chord block plus 29 silent ones.
    runner.tally.restart();
    juce::MidiBuffer midi;
    midiSource.addChord (midi, chordSize, 127);
    runner.process (blockSize, midi);
    for (int b = 1; b < blocks; ++b)
        runner.process (blockSize);
}

// A host reads back what it set; a stepped parameter may land on its nearest step.
juce::String readBackFault (juce::AudioProcessorParameter& parameter, float wanted)
{
    const float got = parameter.getValue();
    const int steps = parameter.getNumSteps();
    // Half a step's width for a stepped parameter: with 4 steps the values are 0, 1/3, 2/3 and 1,
    // so the tolerance is 0.5 / 3 = 0.167. With 1000 or more steps, or when not discrete, the 1e-5
    // of a continuous value applies.
    const float tolerance = parameter.isDiscrete() && steps > 1 && steps < 1000 ? 0.5f / (float) (steps - 1) : 1.0e-5f;
    if (std::isfinite (got) && got >= 0.0f && got <= 1.0f && std::abs (got - wanted) <= tolerance)
        return {};
    return "set " + juce::String (wanted) + ", read back " + juce::String (got);
}

void setAll (juce::AudioPluginInstance& instance, float value)
{
    for (auto* parameter : HostedParameters::automatable (instance))
        HostAutomation::set (*parameter, HostAutomation::isBypass (instance, *parameter) ? 0.0f : value, true);
}

void setById (juce::AudioPluginInstance& instance, const char* id, float value)
{
    // An ID the plug-in does not have is skipped without a message.
    if (auto* parameter = HostedParameters::find (instance, id))
        HostAutomation::set (*parameter, value, true);
}
} // namespace

void validateParameters (ValidationRun& run)
{
    auto random = run.randomFor (step);
    auto instance = run.load (step);
    if (instance == nullptr)
        return;
    RandomMidi midiSource (random);
    BlockRunner runner (*instance, random.nextInt64());
    runner.prepare (48000.0, blockSize);
    const int blocksPerCase = run.repeats (30, 120);

    // Each parameter at 0, at 1 and at random values, the others at random.
    for (auto* parameter : HostedParameters::automatable (*instance))
    {
        // Keeps the text after the last ':' so that an LV2 ID shows as the plain string ID; an ID
        // without ':' stays whole.
        const auto id = HostedParameters::idOf (*parameter).fromLastOccurrenceOf (":", false, false);
        for (int i = 0; i < 2 + run.repeats (2, 6); ++i)
        {
            // Pass 0 tries the lower end, pass 1 the upper end, and the remaining passes random
            // legal values.
            const float value = i == 0 ? 0.0f : i == 1 ? 1.0f : HostAutomation::randomValue (*parameter, random);
            // The others are randomised before this one is set, so randomiseAll cannot overwrite
            // it; nextBool chooses between a gesture and a plain automation set.
            HostAutomation::randomiseAll (*instance, random, false);
            HostAutomation::set (*parameter, value, random.nextBool());
            playCase (runner, midiSource, 8, blocksPerCase);
            const auto name = id + " (" + parameter->getName (32) + ") at " + juce::String (value);
            run.check (runner.tally.clean(), step, name, runner.tally.firstFault());
            const auto fault = readBackFault (*parameter, value);
            run.check (fault.isEmpty(), step, name + " reads back", fault);
        }
    }

    // Every parameter at its lower end, then at its upper end.
    for (const float value : { 0.0f, 1.0f })
    {
        setAll (*instance, value);
        playCase (runner, midiSource, 12, blocksPerCase);
        run.check (runner.tally.clean(), step, "every parameter at " + juce::String (value), runner.tally.firstFault());
    }

    // The loudest settings (full volume, room and space, no damping) under
    // every playable note struck at full velocity, once per character and room.
    for (int room = 0; room < 2; ++room)
    {
        for (int character = 0; character < 4; ++character)
        {
            HostAutomation::resetToDefaults (*instance);
            setById (*instance, "Room", (float) room);
            // Four evenly spaced values, 0, 1/3, 2/3 and 1, one for each character.
            setById (*instance, "Character", (float) character / 3.0f);
            setById (*instance, "Volume", 1.0f);
            setById (*instance, "Space", 1.0f);
            setById (*instance, "RoomMix", 1.0f);
            setById (*instance, "Damping", 0.0f);

            runner.tally.restart();
            juce::MidiBuffer midi;
            for (int note = lowestPlayableNote; note <= highestPlayableNote; ++note)
                midi.addEvent (juce::MidiMessage::noteOn (1 + note % 16, note, (juce::uint8) 127), 0);
            runner.process (blockSize, midi);
            // run.repeats (200, 800) blocks in all, the chord's block included, give the room and
            // the reverb time to build up.
            for (int b = 1; b < run.repeats (200, 800); ++b)
                runner.process (blockSize);
            run.check (runner.tally.clean(), step,
                       "all 66 notes at full velocity, loudest settings, room " + juce::String (room) + ", character "
                           + juce::String (character) + " (peak " + juce::String (runner.tally.peak(), 2) + ")",
                       runner.tally.firstFault());
        }
    }
    runner.release();
}
} // namespace lullora::host
