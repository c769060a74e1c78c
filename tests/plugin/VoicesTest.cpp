/*
 * Checks single voices through SynthFixture, which renders only the synthesiser: pitch against the
 * recordings, how long a voice stays busy, damping, the Eternal swell, each Character's filtering,
 * the mod-wheel vibrato, pitch bend, voice stealing and the vibrato fade-in table. Most tests
 * render through the fixture in 512-sample blocks and then inspect voices by note. The Character
 * test instead calls noteOn and the voice directly, and rebuilds the expected output from the
 * recording, envelope and CharacterFilter.
 */
#include "AudioAnalysis.h"
#include "SynthFixture.h"
#include "engine/LulloSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lullora
{
using namespace AudioAnalysis;

namespace
{
constexpr double rate = 44100.0;
// Tunes against A4 = 442 Hz. Note 62 gives 442 × 2^(−7/12) ≈ 295.0 Hz, inside the 280–310 Hz band
// searched below.
double tuned (int note) { return 442.0 * std::pow (2.0, (note - 69) / 12.0); }
juce::MidiMessage on (int note, float velocity = 1.0f) { return juce::MidiMessage::noteOn (1, note, velocity); }
juce::MidiMessage off (int note) { return juce::MidiMessage::noteOff (1, note); }
} // namespace

TEST (Voices, UndampedNotePlaysAtItsPitchForTheRecordingsLength)
{
    SynthFixture synth;
    const auto out = synth.render ({ { 0, on (62) } }, (int) (1.5 * rate));
    // Analyses one second that starts 0.3 s in, well past the onset.
    const double pitch = strongestFrequency (out.getReadPointer (0, (int) (0.3 * rate)), (int) rate, rate, 280, 310);
    EXPECT_NEAR (cents (pitch, tuned (62)), 0.0, 1.0) << pitch << " Hz";

    // Brings the total to 190000 samples (about 4.308 s). The recording is 190136 samples, which
    // is 4.311474 s at 44.1 kHz, so the voice must still be busy.
    synth.renderMore (190000 - (int) (1.5 * rate));
    EXPECT_EQ (synth.activeVoices(), 1) << "still playing just before 4.311474 s";
    synth.renderMore (512);
    EXPECT_EQ (synth.activeVoices(), 0) << "free once the recording has played through";

    // The note-off splits the render there, which may move the last bits of
    // the four-sample filters; anything a release did would be far larger.
    SynthFixture withNoteOff;
    // The note-off arrives at 0.5 s, while the recording still has most of its length to play.
    const auto released = withNoteOff.render ({ { 0, on (62) }, { 22050, off (62) } }, (int) (1.5 * rate));
    for (int i = 0; i < out.getNumSamples(); ++i)
        ASSERT_NEAR (released.getSample (0, i), out.getSample (0, i), 1.0e-5f) << "a note-off changed sample " << i;
}

TEST (Voices, FullDampingDiesWithinATenthOfASecondWhileTheVoiceStaysBusy)
{
    SynthFixture synth;
    synth.set (PluginParameter::damping, 1.0f);
    const auto out = synth.render ({ { 0, on (62) } }, (int) rate);
    // Compares the first 2000 samples (about 45 ms) with everything from 4600 samples (about 104
    // ms) on. It requires a drop of at least 80 dB.
    const double early = rms (out.getReadPointer (0), 2000);
    const double late = rms (out.getReadPointer (0, 4600), out.getNumSamples() - 4600);
    EXPECT_GT (early, 0.01);
    EXPECT_LT (late, early * 1.0e-4);
    // At 4.0 s the voice is still busy even though it is silent; by 4.4 s, past the recording's
    // end, it has been freed.
    synth.renderMore ((int) (3.0 * rate));
    EXPECT_EQ (synth.activeVoices(), 1);
    synth.renderMore ((int) (0.4 * rate));
    EXPECT_EQ (synth.activeVoices(), 0);
}

TEST (Voices, TopNoteRunsTheRecordingFaster)
{
    SynthFixture synth;
    const auto out = synth.render ({ { 0, on (96) } }, (int) rate);
    // Treats note 86 as the recording's root: tuned(86) ≈ 1180.0 Hz, times 2^(10/12) ≈ 1.7818,
    // gives about 2102.5 Hz, inside the 2000–2200 Hz band.
    const double expected = tuned (86) * std::pow (2.0, 10.0 / 12.0); // 1.7818 x the D2 recording
    const double pitch = strongestFrequency (out.getReadPointer (0, 4410), 16384, rate, 2000, 2200);
    EXPECT_NEAR (cents (pitch, expected), 0.0, 1.5) << pitch;

    // Reading 146021 source samples at 1.7818 times speed takes 81950 output samples.
    const int lastSample = (int) (146021 / std::pow (2.0, 10.0 / 12.0)); // 1.8583 s
    // Continues from one second to 600 samples before that end; the next 1200 samples carry it 600
    // samples past the end.
    synth.renderMore (lastSample - (int) rate - 600);
    EXPECT_EQ (synth.activeVoices(), 1);
    synth.renderMore (1200);
    EXPECT_EQ (synth.activeVoices(), 0);
}

TEST (Voices, EternalNoteEntersTheReversedRecordingAsASwell)
{
    SynthFixture synth;
    // A normalised Character of 0 selects Eternal, as in the case table further down.
    synth.set (PluginParameter::character, 0.0f);
    // render would call this itself; it is done by hand here because synthesiser.noteOn is called
    // directly.
    synth.processor.handOverToVoices();
    synth.processor.synthesiser.noteOn (1, 31, 0.5f);
    auto* voice = synth.voicePlaying (31);
    ASSERT_NE (voice, nullptr);

    const auto& note = voice->noteSettings();
    EXPECT_TRUE (note.eternal);
    EXPECT_FLOAT_EQ (note.gain, 0.625f);
    EXPECT_EQ (note.toneCutoff, 20000.0f);
    // A per-sample step that reaches full level in 0.375 s, which is 16537.5 samples.
    EXPECT_FLOAT_EQ (voice->envelope().attackRate, (float) (1.0 / (0.375 * rate)));
    // The eternal note reads from position to the end of the 190136-sample data at pitchRatio.
    // About 4.23 s of playing is left.
    const double remainingSeconds = (190136 - note.position) / note.pitchRatio / rate;
    EXPECT_NEAR (remainingSeconds, 4.23, 0.001);

    synth.renderMore ((int) (0.36 * rate));
    // The swell is linear: 0.36 s / 0.375 s = 0.96.
    EXPECT_NEAR (voice->envelope().level, 0.96f, 0.002f) << "still swelling";
    // 0.40 s in total exceeds the 0.375 s attack, so the level is clamped at exactly 1.
    synth.renderMore ((int) (0.04 * rate));
    EXPECT_EQ (voice->envelope().level, 1.0f) << "the swell has reached full level";
    // Runs to 1000 samples before the 4.23 s end, then 1000 samples past it.
    synth.renderMore ((int) ((4.23 - 0.4) * rate) - 1000);
    EXPECT_EQ (synth.activeVoices(), 1);
    synth.renderMore (2000);
    EXPECT_EQ (synth.activeVoices(), 0);
}

TEST (Voices, NoteOffDuringAnEternalAttackJumpsToFullLevel)
{
    SynthFixture synth;
    synth.set (PluginParameter::character, 0.0f);
    // The note-off comes about 45 ms into the 0.375 s swell. Afterwards the voice must still hold
    // the note, at full level.
    synth.render ({ { 0, on (62, 0.5f) }, { 2000, off (62) } }, 2048);
    auto* voice = synth.voicePlaying (62);
    ASSERT_NE (voice, nullptr);
    EXPECT_EQ (voice->envelope().level, 1.0f);
}

TEST (Voices, AntiqueCharacterResonatesDullsAndDetunes)
{
    SynthFixture synth;
    synth.set (PluginParameter::character, 1.0f / 3.0f);
    synth.render ({ { 0, on (69) } }, 512);
    auto* voice = synth.voicePlaying (69);
    ASSERT_NE (voice, nullptr);
    EXPECT_EQ (voice->noteSettings().characterAmount, 1.0f);
    EXPECT_NEAR (voice->noteSettings().toneCutoff, 3800.0f, 0.01f);
    EXPECT_NEAR (voice->resonator().resonanceFrequency(), 590.48f, 0.01f);

    // Checks the detune stored on voice 16 rather than on the voice that is playing.
    auto* voice16 = dynamic_cast<LulloVoice*> (synth.processor.synthesiser.getVoice (16));
    EXPECT_NEAR (voice16->characterDetune, 0.11986f, 1.0e-5f);

    SynthFixture vintage;
    vintage.set (PluginParameter::character, 2.0f / 3.0f);
    vintage.render ({ { 0, on (69) } }, 512);
    EXPECT_NEAR (vintage.voicePlaying (69)->noteSettings().toneCutoff, 8544.87f, 0.01f);
}

// The resonance each Character mixes into a note, heard through the whole
// voice: a note rendered at each Character is its own enveloped recording
// through the character filter (with the note's tone cutoff and resonance
// frequency) at that Character's resonance mix. The detune is left out, so
// the recording is read at whole samples and the enveloped input is known.
TEST (Voices, EachCharacterMixesInItsShareOfResonance)
{
    struct Case
    {
        const char* name;
        float normalised;
        float resonanceMix;
    };
    // The normalised values are the four evenly spaced Character steps. Each resonanceMix is the
    // mix handed to the reference filter below.
    const Case cases[] = {
        { "Eternal", 0.0f, 0.0f },
        { "Antique", 1.0f / 3.0f, 0.5f },
        { "Vintage", 2.0f / 3.0f, 0.25f },
        { "Modern", 1.0f, 0.0f },
    };
    constexpr int note = 62; // its own recording's root
    constexpr int length = 8192;
    // The reference filter must be fed in the same 64-sample groups as the voice, or the results
    // would differ beyond the tolerance.
    constexpr int run = 64; // the voice's own run, so the filter sees the same groups

    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::ScopedNoDenormals noDenormals;
        SynthFixture synth (rate);
        synth.set (PluginParameter::character, c.normalised);
        synth.processor.handOverToVoices();
        // Zeroes detune on every voice, because any of them may take the note.
        for (int i = 0; i < synth.processor.synthesiser.getNumVoices(); ++i)
            dynamic_cast<LulloVoice&> (*synth.processor.synthesiser.getVoice (i)).characterDetune = 0.0f;
        synth.processor.synthesiser.noteOn (1, note, 0.8f);

        auto* voice = synth.voicePlaying (note);
        ASSERT_NE (voice, nullptr);
        const auto* sound = dynamic_cast<const LulloSound*> (voice->getCurrentlyPlayingSound().get());
        ASSERT_NE (sound, nullptr);
        const LulloVoice::NoteSettings settings = voice->noteSettings();
        // Ratio 1, equal sample rates and a whole start position mean output sample k comes
        // exactly from recording sample start + k.
        ASSERT_EQ (settings.pitchRatio, 1.0);
        ASSERT_EQ (sound->getSourceSampleRate(), rate);
        ASSERT_EQ (settings.position, std::floor (settings.position));

        // The enveloped recording the filter receives.
        const auto* recording = settings.eternal ? sound->getReversedData() : sound->getAudioData();
        const int start = (int) settings.position;
        ASSERT_LE (start + length, recording->getNumSamples());
        // A copy, so filling levels here leaves the voice's own envelope at its start for the
        // render below.
        VoiceEnvelope envelope = voice->envelope();
        std::vector<float> enveloped ((size_t) length);
        for (int k = 0; k < length; k += run)
        {
            float levels[run];
            envelope.fill (levels, run);
            for (int j = 0; j < run; ++j)
                enveloped[(size_t) (k + j)] = recording->getSample (0, start + k + j) * levels[j] * settings.gain;
        }

        CharacterFilter chain;
        chain.prepare ((float) rate);
        chain.startNote (settings.toneCutoff, (float) rate, voice->resonator().resonanceFrequency(), c.resonanceMix);
        std::vector<float> expected ((size_t) length, 0.0f);
        for (int k = 0; k < length; k += run)
            chain.render (enveloped.data() + k, expected.data() + k, nullptr, run);

        juce::AudioBuffer<float> played (1, length);
        played.clear();
        // The voice renders the same 8192 samples that the reference was built for, starting from
        // the note-on state.
        voice->renderNextBlock (played, 0, length);

        float peak = 0.0f, largestDifference = 0.0f;
        for (int k = 0; k < length; ++k)
        {
            peak = std::max (peak, std::abs (expected[(size_t) k]));
            largestDifference = std::max (largestDifference, std::abs (played.getSample (0, k) - expected[(size_t) k]));
        }
        EXPECT_GT (peak, 1.0e-3f);
        // The tolerance is relative to the peak, so it is the same at every Character's level.
        EXPECT_LE (largestDifference, 1.0e-6f * peak);
    }
}

TEST (Voices, ModulationWheelAddsAnUpwardVibratoThatFadesIn)
{
    SynthFixture synth;
    // Sets the wheel to full depth directly on the synthesiser, without any MIDI message.
    synth.processor.synthesiser.modWheel = 1.0;
    const auto out = synth.render ({ { 0, on (74) } }, (int) (3.0 * rate));
    const auto track = pitchTrack (out.getReadPointer (0), out.getNumSamples(), rate, 700.0);
    // tuned(74) = 442 × 2^(5/12) ≈ 590.0 Hz.
    const double base = tuned (74);

    double lowest = 1.0e9, highest = 0.0;
    std::vector<double> early;
    int crossings = 0;
    // A quarter semitone up, midway through a vibrato expected to run from 0 to +50 cents.
    // Crossing it twice marks one cycle.
    const double middle = base * std::pow (2.0, 0.25 / 12.0);
    for (size_t i = 1; i < track.size(); ++i)
    {
        const auto [time, frequency] = track[i];
        // The median of 0.05–0.15 s must sit on the base pitch, showing the vibrato starts from
        // nothing.
        if (time > 0.05 && time < 0.15)
            early.push_back (frequency);
        // Only frames after 1.4 s count toward the range and rate, once the fade-in has finished.
        if (time < 1.4)
            continue;
        lowest = std::min (lowest, frequency);
        highest = std::max (highest, frequency);
        crossings += (track[i - 1].second < middle) != (frequency < middle) ? 1 : 0;
    }
    ASSERT_FALSE (early.empty());
    std::nth_element (early.begin(), early.begin() + (long) early.size() / 2, early.end());
    EXPECT_NEAR (cents (early[early.size() / 2], base), 0.0, 2.0) << "the vibrato starts from nothing";
    EXPECT_NEAR (cents (lowest, base), 0.0, 4.0);
    EXPECT_NEAR (cents (highest, base), 50.0, 4.0);
    const double lastTime = track.back().first;
    // Two crossings per cycle over the time since 1.4 s gives the rate in hertz.
    EXPECT_NEAR (crossings / 2.0 / (lastTime - 1.4), 4.8, 0.4) << "vibrato rate in Hz";
}

TEST (Voices, PitchBendChangesNothing)
{
    SynthFixture plain, bent;
    const auto a = plain.render ({ { 0, on (70) } }, 20000);
    // The wheel is at full up before the note and full down later. The output must still equal the
    // unbent render sample for sample.
    const auto b = bent.render ({ { 0, juce::MidiMessage::pitchWheel (1, 16383) },
                                  { 0, on (70) },
                                  { 5000, juce::MidiMessage::pitchWheel (1, 0) } },
                                20000);
    for (int i = 0; i < a.getNumSamples(); ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;
}

TEST (Voices, RepeatedNotesAndStealing)
{
    SynthFixture repeated;
    repeated.render ({ { 0, on (62) }, { 1000, on (62) } }, 4096);
    EXPECT_EQ (repeated.activeVoices(), 2) << "a repeated note rings on beside the first";

    // 66 busy voices: notes 32 to 96, and 40 once more on another channel.
    SynthFixture full;
    std::vector<std::pair<int, juce::MidiMessage>> chord;
    // Notes 32 to 96 are 65 notes; with 40 again on channel 2 they fill 66 voices. Note 31 then
    // needs a stolen voice.
    for (int note = 32; note <= 96; ++note)
        chord.emplace_back (0, on (note));
    chord.emplace_back (0, juce::MidiMessage::noteOn (2, 40, 1.0f));
    chord.emplace_back (100, on (31));
    full.render (chord, 1024);
    EXPECT_EQ (full.activeVoices(), 66);

    auto voicesPlaying = [&] (int note) {
        int count = 0;
        // Only the first 66 voices are scanned, since 66 are expected to be busy.
        for (int i = 0; i < 66; ++i)
            count += full.processor.synthesiser.getVoice (i)->getCurrentlyPlayingNote() == note ? 1 : 0;
        return count;
    };
    EXPECT_EQ (voicesPlaying (31), 1) << "the new note found a voice";
    EXPECT_EQ (voicesPlaying (33), 0) << "the oldest unprotected note was stolen and stopped at once";
    EXPECT_EQ (voicesPlaying (32), 1) << "the lowest note is protected";
    EXPECT_EQ (voicesPlaying (96), 1) << "the highest note is protected";
    // Both note 40 voices survive the steal.
    EXPECT_EQ (voicesPlaying (40), 2);
}

TEST (Voices, FadeInTableFollowsTheRate)
{
    // At 96 kHz, capacity 192000 is 2 s of samples and length 124800 is 1.3 s.
    SynthFixture synth (96000.0);
    const auto& fade = synth.processor.synthesiser.vibratoFadeIn;
    EXPECT_EQ (fade.capacity(), 192000);
    EXPECT_EQ (fade.length(), 124800);
    EXPECT_EQ (fade.table()[0], 0.0f);
    EXPECT_GT (fade.table()[fade.length() - 1], 0.9999f);
    EXPECT_LE (fade.table()[fade.length() - 1], 1.0f);
    // The midpoint is expected at sin(0.25 × π/2) ≈ 0.383, well below half, so the fade starts
    // slowly.
    EXPECT_NEAR (fade.table()[fade.length() / 2], std::sin (0.25 * M_PI / 2.0), 1.0e-6);
    for (int i = 1; i < fade.length(); ++i)
        ASSERT_GE (fade.table()[i], fade.table()[i - 1]) << i;

    // Preparing again at 44.1 kHz keeps the 192000-entry storage. Only the used length changes, to
    // 1.3 s × 44100 = 57330.
    synth.processor.prepareToPlay (44100.0, 512);
    EXPECT_EQ (fade.capacity(), 192000) << "the table never shrinks";
    EXPECT_EQ (fade.length(), 57330);
}
} // namespace lullora
