/*
 * Draws MIDI messages from a juce::Random supplied by the caller, so a seed replays the same
 * sequence. Each message first picks a kind by weight, then a channel and two values from 0 to 127
 * that the kind maps onto its fields. fill, addNotes and addChord put such messages into a
 * MidiBuffer at random sample positions or at sample 0. Every method draws from the same
 * generator, so the number and order of draws decides every later value.
 */
#include "RandomMidi.h"

#include "engine/SampleInfos.h"

#include <algorithm>
#include <vector>

namespace lullora::host
{
namespace
{
enum class Kind
{
    noteOn,
    noteOff,
    sustain,
    pitchBend,
    modWheel,
    controller,
    programChange,
    allNotesOff,
    allSoundOff,
    pressure,
    sysEx
};

// How often each kind comes up, out of the sum: mostly notes.
constexpr std::pair<Kind, int> kindWeights[] = {
    { Kind::noteOn, 30 },     { Kind::noteOff, 18 },   { Kind::sustain, 6 },       { Kind::pitchBend, 6 },
    { Kind::modWheel, 8 },    { Kind::controller, 8 }, { Kind::programChange, 4 }, { Kind::allNotesOff, 3 },
    { Kind::allSoundOff, 2 }, { Kind::pressure, 5 },   { Kind::sysEx, 4 },
};

// A weighted pick by walking the weights: the total is 94, and a draw of 50 passes noteOn (30) and
// noteOff (18), leaving 2, which is below sustain's 6, so sustain. nextInt (total) is below the
// total, so the loop returns before the fallback.
Kind pickKind (juce::Random& random)
{
    int total = 0;
    for (const auto& [kind, weight] : kindWeights)
        total += weight;
    int pick = random.nextInt (total);
    for (const auto& [kind, weight] : kindWeights)
    {
        if (pick < weight)
            return kind;
        pick -= weight;
    }
    return Kind::noteOn;
}
} // namespace

juce::MidiMessage RandomMidi::next()
{
    // Each draw in its own statement: the order of arguments' evaluation is
    // unspecified, and a seed must replay the same messages on any compiler.
    const auto kind = pickKind (random);
    const int ch = channel();
    // a and b are drawn for every kind, even those that ignore them, so each message uses the same
    // draws up to here.
    const int a = random.nextInt (128);
    const int b = random.nextInt (128);
    switch (kind)
    {
        case Kind::noteOn: return juce::MidiMessage::noteOn (ch, a, (juce::uint8) b);
        case Kind::noteOff: return juce::MidiMessage::noteOff (ch, a, (juce::uint8) b);
        // Half the time the pedal is sent fully up with 0; otherwise b, which can itself fall
        // below 64.
        case Kind::sustain: return juce::MidiMessage::controllerEvent (ch, 64, a < 64 ? 0 : b);
        // a * 128 + b spans the full 14-bit range 0 to 16383; a = 64, b = 0 gives 8192, the
        // centre.
        case Kind::pitchBend: return juce::MidiMessage::pitchWheel (ch, a * 128 + b);
        case Kind::modWheel: return juce::MidiMessage::controllerEvent (ch, 1, b);
        // a % 120 keeps controller numbers to 0 through 119, so channel mode messages (120 to 127)
        // come only from the dedicated kinds.
        case Kind::controller: return juce::MidiMessage::controllerEvent (ch, a % 120, b);
        case Kind::programChange: return juce::MidiMessage::programChange (ch, a);
        case Kind::allNotesOff: return juce::MidiMessage::allNotesOff (ch);
        case Kind::allSoundOff: return juce::MidiMessage::allSoundOff (ch);
        case Kind::pressure:
            return a < 64 ? juce::MidiMessage::channelPressureChange (ch, b)
                          : juce::MidiMessage::aftertouchChange (ch, a, b);
        case Kind::sysEx: break;
    }

    // Mostly short messages, now and then one far beyond a MIDI message's inline storage.
    const int length = random.nextInt (8) == 0 ? 1 + random.nextInt (longestSysEx) : random.nextInt (16);
    // Never an empty vector: even an empty message copies from a real address.
    std::vector<juce::uint8> body ((size_t) std::max (length, 1));
    for (int i = 0; i < length; ++i)
        body[(size_t) i] = (juce::uint8) random.nextInt (128);
    return juce::MidiMessage::createSysExMessage (body.data(), length);
}

void RandomMidi::fill (juce::MidiBuffer& midi, int numSamples, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const auto message = next();
        midi.addEvent (message, position (numSamples));
    }
}

void RandomMidi::addNotes (juce::MidiBuffer& midi, int numSamples, int count, bool allAtStart)
{
    for (int i = 0; i < count; ++i)
    {
        const int ch = channel();
        const int note = random.nextInt (128);
        // Velocity starts at 1, so none of these note-ons acts as a note-off.
        const int velocity = 1 + random.nextInt (127);
        const int at = allAtStart ? 0 : position (numSamples);
        midi.addEvent (juce::MidiMessage::noteOn (ch, note, (juce::uint8) velocity), at);
    }
}

void RandomMidi::addChord (juce::MidiBuffer& midi, int count, int velocity)
{
    for (int i = 0; i < count; ++i)
    {
        const int ch = channel();
        // Notes are drawn from the playableNoteCount numbers starting at lowestPlayableNote, all
        // at sample 0 so the chord sounds from the block's start.
        const int note = lowestPlayableNote + random.nextInt (playableNoteCount);
        midi.addEvent (juce::MidiMessage::noteOn (ch, note, (juce::uint8) velocity), 0);
    }
}
} // namespace lullora::host
