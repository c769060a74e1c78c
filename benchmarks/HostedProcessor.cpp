/*
 * Runs the plug-in processor as a host would, for the benchmarks: the constructor prepares it for
 * one rate and block size, sets the room, room mix and space parameters and queues a mod-wheel
 * message. It also picks the notes to keep sounding, spread evenly over the playable range; with 3
 * busy voices these are the lowest playable note, the middle one (rounded) and the highest.
 * prepareRoom is called before timing and plays blocks until the room response is in place, then
 * warms up. During timing, strikeFinishedNotes runs before each processBlock so every kept note is
 * playing again.
 */
#include "HostedProcessor.h"

#include "BenchmarkPlan.h"

#include <array>
#include <chrono>
#include <cmath>
#include <thread>

namespace lullora
{
HostedProcessor::HostedProcessor (double sampleRate, int blockSize, int busyVoices)
    : buffer (2, blockSize), rate (sampleRate)
{
    // The processor must be prepared before any parameter is set or block is processed.
    processor->prepareToPlay (rate, blockSize);
    // Reserves 4096 bytes of event space up front, so adding note-ons between timed blocks does
    // not have to grow the buffer.
    midi.ensureSize (4096);

    // Converts a plain value to the parameter's 0..1 range and sets it through the host-notifying
    // path.
    const auto set = [this] (int index, float value) {
        auto& parameter = processor->parameter (index);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    };
    set (PluginParameter::room, (float) BenchmarkPlan::chainRoom);
    set (PluginParameter::roomMix, BenchmarkPlan::chainRoomMix);
    set (PluginParameter::space, BenchmarkPlan::chainSpace);

    // Notes spread evenly over the playable range, each a different recording
    // position and pitch; with every voice busy, every playable note sounds.
    for (int i = 0; i < busyVoices; ++i)
        keptNotes.push_back (busyVoices == 1
                                 ? lowestPlayableNote
                                 : lowestPlayableNote
                                       + (int) std::lround ((double) i * (playableNoteCount - 1) / (busyVoices - 1)));

    // Controller 1 at 127 on channel 1, sample 0: the mod wheel at full, delivered with the first
    // block.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 0);
}

bool HostedProcessor::prepareRoom (double warmUpSeconds)
{
    // The room is selected by the first block; the convolution takes the loaded
    // response at the start of a later one.
    const auto& convolution = processor->room.roomConvolutions[(size_t) BenchmarkPlan::chainRoom];
    // Gives up after 400 tries with a 5 ms sleep after each miss, which is at least about 2 s of
    // waiting.
    bool installed = false;
    for (int attempt = 0; attempt < 400 && ! installed; ++attempt)
    {
        strikeFinishedNotes();
        processBlock();
        // A response of more than one sample counts as installed.
        installed = convolution.getCurrentIRSize() > 1;
        if (! installed)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    // Truncates, e.g. 2 s at 48 kHz with 256-sample blocks gives 375 blocks.
    const auto warmUpBlocks = (int) (warmUpSeconds * rate / buffer.getNumSamples());
    for (int b = 0; b < warmUpBlocks; ++b)
    {
        strikeFinishedNotes();
        processBlock();
    }
    // The warm-up runs even when the response never arrived; only the result reports it.
    return installed;
}

void HostedProcessor::strikeFinishedNotes()
{
    if (keptNotes.empty())
        return;
    // One flag per MIDI note number 0..127.
    std::array<bool, 128> sounding {};
    for (int i = 0; i < processor->synthesiser.getNumVoices(); ++i)
    {
        const int note = processor->synthesiser.getVoice (i)->getCurrentlyPlayingNote();
        // Idle voices report a negative note, so the range check skips them.
        if (note >= 0 && note < (int) sounding.size())
            sounding[(size_t) note] = true;
    }
    for (int note : keptNotes)
        if (! sounding[(size_t) note])
            midi.addEvent (juce::MidiMessage::noteOn (1, note, BenchmarkPlan::voiceVelocity), 0);
}

// Counts voices that report themselves active, which can differ from the number of kept notes.
int HostedProcessor::busyVoices() const
{
    int count = 0;
    for (int i = 0; i < processor->synthesiser.getNumVoices(); ++i)
        count += processor->synthesiser.getVoice (i)->isVoiceActive() ? 1 : 0;
    return count;
}
} // namespace lullora
