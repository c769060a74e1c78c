// The built bundle at host rates below, at and above the recordings' own:
// a note keeps its pitch and its length, as a DAW would play it.

#include "AudioAnalysis.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>

#include <unistd.h>

namespace lullora
{
namespace
{
juce::File scratch (const juce::String& name)
{
    // One folder per test process: ctest runs these tests side by side.
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("lullora-rate-tests")
                      .getChildFile (juce::String ((int) ::getpid()));
    folder.createDirectory();
    return folder.getChildFile (name);
}

// Note 62 alone, struck at the start and never released.
juce::File writeNoteMidi()
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 62, 0.8f), 0.0);
    juce::MidiFile file;
    file.setTicksPerQuarterNote (960);
    file.addTrack (track);
    auto midi = scratch ("note62.mid");
    midi.deleteFile();
    juce::FileOutputStream out (midi);
    file.writeTo (out);
    return midi;
}

// Renders through the host tool at the rate; the left channel.
std::vector<float> render (const juce::File& midi, int rate, juce::String& output)
{
    const auto wavFile = scratch ("note62-" + juce::String (rate) + ".wav");
    juce::ChildProcess tool;
    if (! tool.start (juce::StringArray { LULLORA_HOST_TOOL, "render", "--plugin", LULLORA_VST3_BUNDLE, "--midi",
                                          midi.getFullPathName(), "--out", wavFile.getFullPathName(), "--rate",
                                          juce::String (rate), "--block", "512", "--tail", "8" }))
        return {};
    output = tool.readAllProcessOutput();
    tool.waitForProcessToFinish (120000);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (wavFile), true));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return { audio.getReadPointer (0), audio.getReadPointer (0) + audio.getNumSamples() };
}

// Seconds until the note has died away to 80 dB below its peak.
double soundingLength (const std::vector<float>& x, int rate)
{
    float peak = 0.0f;
    for (float s : x)
        peak = std::max (peak, std::abs (s));
    size_t last = 0;
    for (size_t i = 0; i < x.size(); ++i)
        if (std::abs (x[i]) > 1.0e-4f * peak)
            last = i;
    return (double) last / rate;
}
} // namespace

TEST (HostTool, NoteSixtyTwoKeepsItsPitchAndLengthAtEveryRate)
{
    const auto midi = writeNoteMidi();
    constexpr double recordedPitch = 295.0; // the recording played at its own root
    double lengthAt44k = 0.0;
    for (int rate : { 44100, 22050, 32000, 48000, 96000, 192000 })
    {
        SCOPED_TRACE (juce::String (rate) + " Hz");
        juce::String output;
        const auto audio = render (midi, rate, output);
        ASSERT_GT (audio.size(), (size_t) rate) << output;

        const double pitch = AudioAnalysis::strongestFrequency (audio.data() + rate / 5, rate, rate, 270.0, 320.0);
        EXPECT_NEAR (AudioAnalysis::cents (pitch, recordedPitch), 0.0, 2.0) << pitch << " Hz";

        const double length = soundingLength (audio, rate);
        if (rate == 44100)
            lengthAt44k = length;
        EXPECT_NEAR (length / lengthAt44k, 1.0, 0.01) << length << " s against " << lengthAt44k << " s";
    }
}
} // namespace lullora
