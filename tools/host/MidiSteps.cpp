#include "BlockRunner.h"
#include "HostAutomation.h"
#include "RandomMidi.h"
#include "ValidationSteps.h"

namespace lullora::host
{
namespace
{
const juce::String step = "midi";
constexpr int burstNotes = 200;

void runBlocks (BlockRunner& runner, int blocks, int blockSize)
{
    for (int b = 0; b < blocks; ++b)
        runner.process (blockSize);
}

// A burst of notes in one block, then the block's aftermath.
void burst (ValidationRun& run, BlockRunner& runner, RandomMidi& midiSource, const juce::String& name, int burstBlockSize,
            bool allAtStart, bool withNoteOffs)
{
    runner.tally.restart();
    juce::MidiBuffer midi;
    midiSource.addNotes (midi, burstBlockSize, burstNotes, allAtStart);
    if (withNoteOffs)
        for (const auto event : juce::MidiBuffer (midi))
        {
            const auto on = event.getMessage();
            midi.addEvent (juce::MidiMessage::noteOff (on.getChannel(), on.getNoteNumber()),
                           juce::jmin (burstBlockSize - 1, event.samplePosition + 1));
        }
    runner.process (burstBlockSize, midi);
    runBlocks (runner, 40, runner.maximumBlockSize());
    run.check (runner.tally.clean(), step, name, runner.tally.firstFault());
}
} // namespace

void validateMidi (ValidationRun& run)
{
    auto random = run.randomFor (step);
    auto instance = run.load (step);
    if (instance == nullptr)
        return;
    RandomMidi midiSource (random);
    BlockRunner runner (*instance, random.nextInt64());
    const double rate = ValidationRun::rates[random.nextInt ((int) std::size (ValidationRun::rates))];
    const int blockSize = 512;
    runner.prepare (rate, blockSize);

    // The instrument must sound at all, or every other check here is hollow.
    HostAutomation::resetToDefaults (*instance);
    runner.tally.restart();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, ValidationRun::probeNote, (juce::uint8) 100), 0);
    runner.process (blockSize, midi);
    runBlocks (runner, 10, blockSize);
    const auto assertedFirst = run.newAssertions();
    const bool plays = runner.tally.peak() > ValidationRun::audibleLevel;
    run.check (runner.tally.clean() && plays && assertedFirst.isEmpty(), step,
               "note " + juce::String (ValidationRun::probeNote) + " at defaults sounds (" + juce::String ((int) rate)
                   + " Hz)",
               ! runner.tally.clean() ? runner.tally.firstFault()
                                      : "peak " + juce::String (runner.tally.peak()) + " " + assertedFirst);

    // The sustain pedal held through an all-notes-off, then the note's
    // note-off, then the pedal's release, each in a block of its own (the
    // VST3 host delivers controllers at the start of their block): the
    // framework's synthesiser forgets its pedals on all-notes-off while a
    // ringing voice still remembers its own.
    HostAutomation::resetToDefaults (*instance);
    runner.tally.restart();
    const juce::MidiMessage pedalSequence[] = {
        juce::MidiMessage::controllerEvent (1, 64, 127),
        juce::MidiMessage::noteOn (1, ValidationRun::probeNote, (juce::uint8) 100),
        juce::MidiMessage::allNotesOff (1),
        juce::MidiMessage::noteOff (1, ValidationRun::probeNote),
        juce::MidiMessage::controllerEvent (1, 64, 0),
    };
    for (const auto& message : pedalSequence)
    {
        midi.addEvent (message, 0);
        runner.process (blockSize, midi);
    }
    runBlocks (runner, 10, blockSize);
    const auto asserted = run.newAssertions();
    run.check (runner.tally.clean() && asserted.isEmpty(), step,
               "a note released after an all-notes-off under the sustain pedal",
               runner.tally.clean() ? asserted : runner.tally.firstFault());

    // Random traffic on all channels, with the parameters moved now and then.
    HostAutomation::randomiseAll (*instance, random, false);
    runner.tally.restart();
    const int blocks = run.repeats (300, 3000);
    for (int b = 0; b < blocks; ++b)
    {
        const int count = random.nextInt (8) == 0 ? random.nextInt (64) : random.nextInt (8);
        midiSource.fill (midi, blockSize, count);
        runner.process (blockSize, midi);
        if (random.nextInt (50) == 0)
            HostAutomation::randomiseAll (*instance, random, false);
    }
    run.check (runner.tally.clean(), step,
               "random MIDI on all 16 channels, " + juce::String (blocks) + " blocks at " + juce::String ((int) rate)
                   + " Hz",
               runner.tally.firstFault());

    // Long system-exclusive messages, several in one block.
    runner.tally.restart();
    for (int b = 0; b < run.repeats (10, 100); ++b)
    {
        for (int i = 0; i < 4; ++i)
        {
            std::vector<juce::uint8> body ((size_t) (1 + random.nextInt (RandomMidi::longestSysEx)));
            for (auto& byte : body)
                byte = (juce::uint8) random.nextInt (128);
            const auto message = juce::MidiMessage::createSysExMessage (body.data(), (int) body.size());
            midi.addEvent (message, random.nextInt (blockSize));
        }
        midiSource.fill (midi, blockSize, 4);
        runner.process (blockSize, midi);
    }
    run.check (runner.tally.clean(), step, "long system-exclusive messages", runner.tally.firstFault());

    // Two hundred notes in one block: spread, all at once, with their note-offs,
    // and squeezed into a single-sample block.
    for (int i = 0; i < run.repeats (1, 5); ++i)
    {
        HostAutomation::randomiseAll (*instance, random, false);
        burst (run, runner, midiSource, "200 notes spread over one block", blockSize, false, false);
        burst (run, runner, midiSource, "200 notes at one sample", blockSize, true, false);
        burst (run, runner, midiSource, "200 notes and their note-offs in one block", blockSize, false, true);
        burst (run, runner, midiSource, "200 notes in a one-sample block", 1, true, false);
    }
    runner.release();
}
} // namespace lullora::host
