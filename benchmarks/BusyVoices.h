#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace lullora
{
// Starts a voice on a sound directly, as the synthesiser does for a note-on,
// so that any number of voices can sound the same note at once (a note-on
// would first release the voice already playing that note on its channel).
struct VoiceStarter : juce::Synthesiser
{
    using juce::Synthesiser::startVoice;
};

// A set of voices kept busy on one note: each one starts again as soon as its
// recording has played through. The voices are rendered one after another
// into the block, as the synthesiser renders them.
class BusyVoices
{
public:
    BusyVoices (VoiceStarter& starter, std::vector<juce::SynthesiserVoice*> voices, juce::SynthesiserSound* sound,
                double noteLengthInSamples);

    // Starts every voice, then plays each one ahead on its own by its share of
    // the note's length, so that the voices read different parts of the
    // recording and end at different blocks, as they would in play.
    void spreadOverRecording (int blockSize);

    void renderBlock (juce::AudioBuffer<float>& buffer);

private:
    void restartFinishedVoices();

    VoiceStarter& starter;
    std::vector<juce::SynthesiserVoice*> voices;
    juce::SynthesiserSound* sound;
    double noteLength;
};
} // namespace lullora
