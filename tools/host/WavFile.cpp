/*
 * Writes a float buffer to a WAV file through the framework's WAV writer, reporting failures
 * through error.
 */
#include "WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace lullora::host
{
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, juce::String& error,
               int bitsPerSample)
{
    // The framework opens an existing file's stream at its end, so the old file is removed first
    // to start empty.
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
    if (stream == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), rate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));
    if (writer == nullptr)
    {
        error = "cannot create a " + juce::String (bitsPerSample) + "-bit WAV writer";
        return false;
    }
    // Until this line the unique_ptr still deletes the stream when no writer could be made.
    stream.release(); // the writer owns it now
    // A failed write returns false but leaves error unchanged.
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}
} // namespace lullora::host
