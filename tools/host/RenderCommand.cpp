/*
 * The render command reads its options, loads the plug-in, fixes its output to mono or stereo and
 * applies --set assignments. It then feeds it MIDI, from a file or the demo tune, block by block
 * and offline, writes the result as a WAV and prints its levels. Exit code 2 means bad options or
 * assignments, 1 means a read, load, layout or write failed, and 0 means success. Event timestamps
 * in seconds, multiplied by the rate, place each event within its block.
 */
#include "Commands.h"
#include "DemoTune.h"
#include "HostedParameters.h"
#include "PluginLoader.h"
#include "WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>

namespace lullora::host
{
namespace
{
bool readMidiFile (const juce::File& file, juce::MidiMessageSequence& sequence, juce::String& error)
{
    juce::FileInputStream stream (file);
    juce::MidiFile midiFile;
    if (! stream.openedOk() || ! midiFile.readFrom (stream))
    {
        error = "cannot read MIDI file " + file.getFullPathName();
        return false;
    }
    // Seconds let the render loop place events by multiplying by the sample rate; all tracks are
    // merged at offset 0 and sorted, so the loop can walk one ordered list.
    midiFile.convertTimestampTicksToSeconds();
    for (int track = 0; track < midiFile.getNumTracks(); ++track)
        sequence.addSequence (*midiFile.getTrack (track), 0.0);
    sequence.sort();
    return true;
}

juce::String decibels (float level)
{
    // 20 log10 of the level: 0.5 gives about -6.02 dBFS; zero prints -inf rather than taking the
    // log of zero.
    return level > 0.0f ? juce::String (20.0 * std::log10 (level), 2) + " dBFS" : "-inf dBFS";
}

void printLevels (const juce::AudioBuffer<float>& audio)
{
    double sumOfSquares = 0.0;
    float peak = 0.0f;
    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        const float channelPeak = audio.getMagnitude (c, 0, audio.getNumSamples());
        const float channelRms = audio.getRMSLevel (c, 0, audio.getNumSamples());
        std::cout << "channel " << c << ": peak " << channelPeak << " (" << decibels (channelPeak) << "), rms " << channelRms
                  << " (" << decibels (channelRms) << ")\n";
        peak = std::max (peak, channelPeak);
        sumOfSquares += (double) channelRms * channelRms;
    }
    // The overall RMS is the root of the mean of the channels' squared RMS: channels at 0.5 and 0
    // give sqrt (0.125), about 0.354. max (1, …) keeps a buffer with no channels from dividing by
    // zero.
    const auto rms = (float) std::sqrt (sumOfSquares / std::max (1, audio.getNumChannels()));
    std::cout << "peak " << peak << " (" << decibels (peak) << ")\nrms " << rms << " (" << decibels (rms) << ")\n";
}
} // namespace

int runRender (const CommandLine& options)
{
    const auto path = options.text ("plugin");
    const auto outPath = options.text ("out");
    const double rate = options.number ("rate", 48000.0);
    const int blockSize = options.whole ("block", 512);
    const int channels = options.whole ("channels", 2);
    const int bits = options.whole ("bits", 24);
    const double tailSeconds = options.number ("tail", 4.0);
    if (path.isEmpty() || outPath.isEmpty() || rate <= 0.0 || blockSize <= 0 || (channels != 1 && channels != 2)
        || tailSeconds < 0.0 || (bits != 24 && bits != 32))
    {
        std::cerr << "render needs --plugin <bundle> --out <file.wav> [--midi <file.mid>] [--rate Hz] [--block n]"
                     " [--channels 1|2] [--tail seconds] [--bits 24|32] [--set ID=value ...]\n";
        return 2;
    }

    juce::String error;
    juce::MidiMessageSequence sequence;
    if (options.has ("midi"))
    {
        if (! readMidiFile (juce::File::getCurrentWorkingDirectory().getChildFile (options.text ("midi")), sequence, error))
        {
            std::cerr << error << "\n";
            return 1;
        }
    }
    else
    {
        sequence = demoTune();
    }

    PluginLoader loader;
    auto instance = loader.load (path, rate, blockSize, error);
    if (instance == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }

    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    if (! instance->setBusesLayout (layout))
    {
        std::cerr << "the plug-in refuses a " << channels << "-channel output\n";
        return 1;
    }
    if (! HostedParameters::applyAssignments (*instance, options.all ("set"), error))
    {
        std::cerr << error << "\n";
        return 2;
    }

    // A render to a file is offline: the plug-in may take the time it needs.
    instance->setNonRealtime (true);
    instance->prepareToPlay (rate, blockSize);

    // Length is the last event's time plus the tail; with no events only the tail is rendered,
    // e.g. a 4 s tail at 48000 Hz gives 192000 frames.
    const double endSeconds = (sequence.getNumEvents() > 0 ? sequence.getEndTime() : 0.0) + tailSeconds;
    const int totalSamples = (int) std::ceil (endSeconds * rate);
    juce::AudioBuffer<float> rendered (channels, totalSamples);
    juce::AudioBuffer<float> block (channels, blockSize);
    juce::MidiBuffer midi;
    // Progress goes to stderr only for renders longer than ten seconds, so stdout keeps just the
    // summary.
    const bool showProgress = endSeconds > 10.0;
    int nextEvent = 0, lastPercent = -1;

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const int n = std::min (blockSize, totalSamples - start);
        midi.clear();
        // nextEvent persists across blocks, so each event is added once; the loop stops at the
        // first event that belongs to a later block.
        for (; nextEvent < sequence.getNumEvents(); ++nextEvent)
        {
            const auto& message = sequence.getEventPointer (nextEvent)->message;
            const auto position = (int) std::llround (message.getTimeStamp() * rate);
            if (position >= start + n)
                break;
            // An event timed before this block's start, such as a negative timestamp, lands at
            // sample 0 instead of a negative offset.
            midi.addEvent (message, std::max (0, position - start));
        }

        // The view reuses the block's channel memory with length n, so the final short block hands
        // the plug-in exactly n samples without reallocating.
        juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), channels, n);
        view.clear();
        instance->processBlock (view, midi);
        for (int c = 0; c < channels; ++c)
            rendered.copyFrom (c, start, view, c, 0, n);

        // A line is printed only when the tens digit changes; lastPercent starts at -1, which
        // divides to 0 like 0 to 9 percent, so the first line appears at 10%.
        const int percent = (int) (100.0 * (start + n) / totalSamples);
        if (showProgress && percent / 10 != lastPercent / 10)
        {
            std::cerr << "\rrendering " << percent << "%" << std::flush;
            lastPercent = percent;
        }
    }
    if (showProgress)
        std::cerr << "\n";

    instance->releaseResources();

    const auto outFile = juce::File::getCurrentWorkingDirectory().getChildFile (outPath);
    if (! writeWav (outFile, rendered, rate, error, bits))
    {
        // writeWav may fail without a message, so a default names the file.
        std::cerr << (error.isEmpty() ? "cannot write " + outFile.getFullPathName() : error) << "\n";
        return 1;
    }
    std::cout << "wrote " << outFile.getFullPathName() << ": " << totalSamples << " frames, " << channels << " channel(s), "
              << rate << " Hz, " << bits << (bits == 32 ? "-bit float\n" : "-bit\n");
    printLevels (rendered);
    return 0;
}
} // namespace lullora::host
