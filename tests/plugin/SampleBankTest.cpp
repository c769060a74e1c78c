/*
 * Checks the processor's sample bank. Nine sounds split notes 31 to 96 so that each note has one
 * owner, several notes have known durations, and the D0 recording has a reversed copy with leading
 * silence and a fade-in. The helpers search the synthesiser's sounds, keeping only LulloSound
 * instances, either by note or by name prefix.
 */
#include "engine/LulloAudioProcessor.h"
#include "engine/LulloSound.h"

#include <gtest/gtest.h>

namespace lullora
{
namespace
{
// Returns the part of the first owning sound's name before its first underscore, or "none" when no
// sound applies to the note.
juce::String soundFor (LulloAudioProcessor& processor, int note)
{
    for (int i = 0; i < processor.synthesiser.getNumSounds(); ++i)
        if (auto* sound = dynamic_cast<LulloSound*> (processor.synthesiser.getSound (i).get()))
            if (sound->appliesToNote (note))
                return sound->getName().upToFirstOccurrenceOf ("_", false, false);
    return "none";
}

const LulloSound& soundNamed (LulloAudioProcessor& processor, const char* prefix)
{
    for (int i = 0; i < processor.synthesiser.getNumSounds(); ++i)
        if (auto* sound = dynamic_cast<LulloSound*> (processor.synthesiser.getSound (i).get()))
            if (sound->getName().startsWith (prefix))
                return *sound;
    // Throws, since a reference has nothing to refer to when no name matches.
    throw std::runtime_error ("no such sound");
}
} // namespace

TEST (SampleBank, EveryNoteFrom31To96HasExactlyOneRecording)
{
    LulloAudioProcessor processor;
    ASSERT_EQ (processor.synthesiser.getNumSounds(), 9);

    const std::pair<int, const char*> cases[] = {
        { 30, "none" }, { 31, "D0" }, { 62, "D0" }, { 64, "D0" },   { 65, "G0" },   { 73, "C1" },
        { 74, "D1" },   { 86, "D2" }, { 96, "D2" }, { 97, "none" }, { -1, "none" }, { 127, "none" },
    };
    for (const auto& [note, expected] : cases)
        EXPECT_EQ (soundFor (processor, note), expected) << "note " << note;

    // Counts owners over every sound, not only LulloSound ones, so any overlap or gap fails.
    for (int note = 31; note <= 96; ++note)
    {
        int owners = 0;
        for (int i = 0; i < processor.synthesiser.getNumSounds(); ++i)
            owners += processor.synthesiser.getSound (i)->appliesToNote (note) ? 1 : 0;
        EXPECT_EQ (owners, 1) << "note " << note;
    }
}

TEST (SampleBank, NoteDurations)
{
    LulloAudioProcessor processor;
    const std::pair<int, double> cases[] = {
        { 86, 146021.0 / 44100.0 }, { 96, 1.8583 }, { 31, 25.8396 }, { 62, 4.311474 }, { 64, 3.8411 },
    };
    for (const auto& [note, seconds] : cases)
        EXPECT_NEAR (processor.noteDurations[(size_t) (note - 31)], seconds, 1.0e-4) << "note " << note;
}

TEST (SampleBank, ReversedCopyStartsSilentAndFadesIn)
{
    LulloAudioProcessor processor;
    const auto& d0 = soundNamed (processor, "D0");
    ASSERT_EQ (d0.getLength(), 190136);
    const auto& forward = *d0.getAudioData();
    const auto& reversed = *d0.getReversedData();
    ASSERT_EQ (forward.getNumChannels(), 1);
    // The reversed copy is four samples longer than the forward data.
    ASSERT_EQ (reversed.getNumSamples(), 190136 + 4);

    const int last = reversed.getNumSamples() - 1;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (reversed.getSample (0, k), 0.0f) << k;

    float gain = 0.0f;
    // The gain starts at 0 and rises by 1/120 per sample, so sample 60 must carry half of the
    // mirrored forward sample.
    for (int k = 0; k < 120; ++k, gain += 1.0f / 120.0f)
        EXPECT_FLOAT_EQ (reversed.getSample (0, k), forward.getSample (0, last - k) * gain) << k;
    // From sample 120 on, the reversed copy is the forward data mirrored without any gain.
    for (int k = 120; k < 2000; ++k)
        ASSERT_EQ (reversed.getSample (0, k), forward.getSample (0, last - k)) << k;
    // The last reversed sample is the forward recording's first.
    EXPECT_EQ (reversed.getSample (0, last), forward.getSample (0, 0));
}
} // namespace lullora
