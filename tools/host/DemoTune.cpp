#include "DemoTune.h"

namespace lullora::host
{
namespace
{
struct Note
{
    int pitch;   // MIDI note, 0 for a rest
    int eighths; // length in eighth notes
};

// The melody in 3/4, an octave and a bit above middle C so that it sits in the
// music box's bright register.
const Note melody[] = {
    { 76, 1 }, { 76, 1 },                       // pick-up
    { 79, 3 }, { 76, 1 }, { 76, 2 },            // 1
    { 79, 4 }, { 76, 1 }, { 79, 1 },            // 2
    { 84, 2 }, { 83, 3 }, { 81, 1 },            // 3
    { 81, 2 }, { 79, 2 }, { 74, 1 }, { 76, 1 }, // 4
    { 77, 2 }, { 74, 2 }, { 74, 1 }, { 76, 1 }, // 5
    { 77, 4 }, { 74, 1 }, { 77, 1 },            // 6
    { 83, 1 }, { 81, 1 }, { 79, 2 }, { 83, 2 }, // 7
    { 84, 4 }, { 72, 1 }, { 72, 1 },            // 8
    { 84, 4 }, { 81, 1 }, { 77, 1 },            // 9
    { 79, 4 }, { 76, 1 }, { 72, 1 },            // 10
    { 77, 2 }, { 79, 2 }, { 81, 2 },            // 11
    { 79, 4 }, { 72, 1 }, { 72, 1 },            // 12
    { 84, 4 }, { 81, 1 }, { 77, 1 },            // 13
    { 79, 4 }, { 76, 1 }, { 72, 1 },            // 14
    { 77, 1 }, { 76, 1 }, { 74, 2 }, { 71, 2 }, // 15
    { 72, 6 },                                  // 16
};

// One bass note on the first beat of each bar (after the pick-up).
const int bassPerBar[] = { 48, 48, 53, 43, 43, 43, 43, 48, 53, 48, 43, 48, 53, 48, 43, 36 };

constexpr double secondsPerEighth = 60.0 / 84.0 / 2.0; // 84 quarter notes a minute
constexpr float melodyVelocity = 0.7f;
constexpr float bassVelocity = 0.45f;
} // namespace

juce::MidiMessageSequence demoTune()
{
    juce::MidiMessageSequence sequence;
    int position = 0; // in eighths
    for (const auto& note : melody)
    {
        if (note.pitch > 0)
        {
            const double start = position * secondsPerEighth;
            const double end = (position + note.eighths) * secondsPerEighth;
            sequence.addEvent (juce::MidiMessage::noteOn (1, note.pitch, melodyVelocity), start);
            sequence.addEvent (juce::MidiMessage::noteOff (1, note.pitch), end);
        }
        position += note.eighths;
    }

    constexpr int pickUpEighths = 2, eighthsPerBar = 6;
    for (int bar = 0; bar < (int) std::size (bassPerBar); ++bar)
    {
        const double start = (pickUpEighths + bar * eighthsPerBar) * secondsPerEighth;
        sequence.addEvent (juce::MidiMessage::noteOn (2, bassPerBar[bar], bassVelocity), start);
        sequence.addEvent (juce::MidiMessage::noteOff (2, bassPerBar[bar]), start + eighthsPerBar * secondsPerEighth);
    }

    sequence.sort();
    sequence.updateMatchedPairs();
    return sequence;
}
} // namespace lullora::host
