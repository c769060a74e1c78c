/*
 * Keeps a set of voices sounding one note without end: spreadOverRecording starts them and plays
 * each ahead by its share of the note, then renderBlock renders them all into one block and
 * restarts, on channel 1, any voice that has stopped.
 */
#include "BusyVoices.h"

#include "BenchmarkPlan.h"

namespace lullora
{
BusyVoices::BusyVoices (VoiceStarter& voiceStarter, std::vector<juce::SynthesiserVoice*> voicesToUse,
                        juce::SynthesiserSound* soundToPlay, double noteLengthInSamples)
    : starter (voiceStarter), voices (std::move (voicesToUse)), sound (soundToPlay), noteLength (noteLengthInSamples)
{
}

void BusyVoices::spreadOverRecording (int blockSize)
{
    juce::ScopedNoDenormals noDenormals;
    restartFinishedVoices();
    juce::AudioBuffer<float> scratch (2, blockSize);
    const auto count = (double) voices.size();
    for (size_t i = 0; i < voices.size(); ++i)
    {
        // Voice i skips i/count of the note: with 66 voices, 480000 samples and 256-sample blocks,
        // voice 33 is played ahead by 937 blocks.
        const int blocks = (int) (noteLength * (double) i / count / blockSize);
        for (int b = 0; b < blocks; ++b)
        {
            scratch.clear();
            voices[i]->renderNextBlock (scratch, 0, blockSize);
        }
    }
    // Restarts any voice that ran out while it was played ahead.
    restartFinishedVoices();
}

void BusyVoices::renderBlock (juce::AudioBuffer<float>& buffer)
{
    buffer.clear();
    for (auto* voice : voices)
        voice->renderNextBlock (buffer, 0, buffer.getNumSamples());
    restartFinishedVoices();
}

void BusyVoices::restartFinishedVoices()
{
    for (auto* voice : voices)
        if (! voice->isVoiceActive())
            starter.startVoice (voice, sound, 1, BenchmarkPlan::voiceNote, BenchmarkPlan::voiceVelocity);
}
} // namespace lullora
