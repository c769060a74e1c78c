/*
 * Drives the processor from MIDI in to audio out. It checks working sample rates, mod wheel
 * handling, the note display queue and its overflow, and notes queued by the editor. It also
 * checks gain staging, the reverb in stereo and mono, host blocks larger than announced, real-time
 * behaviour with no allocations and two locks, and consistency on empty blocks and pedalled
 * all-notes-off. Chain owns a processor, a reusable audio buffer and a MIDI buffer. Each process
 * call resizes the buffer, fills the MIDI buffer with the given events and calls processBlock.
 */
#include "AudioAnalysis.h"
#include "RealtimeCounter.h"
#include "engine/LulloAudioProcessor.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <thread>

namespace lullora
{
namespace
{
// Note-on on channel 1 at velocity 0.8.
juce::MidiMessage on (int note) { return juce::MidiMessage::noteOn (1, note, 0.8f); }

struct Chain
{
    Chain (double rate = 44100.0, int block = 512, int channels = 2) : blockSize (block)
    {
        // A mono output layout is set before prepareToPlay, so the processor is prepared for one
        // channel.
        if (channels == 1)
        {
            juce::AudioProcessor::BusesLayout mono;
            mono.outputBuses.add (juce::AudioChannelSet::mono());
            processor.setBusesLayout (mono);
        }
        processor.prepareToPlay (rate, block);
        buffer.setSize (channels, block);
        // Reserves room for MIDI events up front, so later addEvent calls rarely need to grow the
        // buffer.
        midi.ensureSize (4096);
    }

    void set (int index, float value) { processor.parameter (index).setValueNotifyingHost (value); }

    juce::AudioBuffer<float>& process (std::vector<std::pair<int, juce::MidiMessage>> events = {}, int n = -1)
    {
        // A negative n means the announced block size. avoidReallocating lets blocks no larger
        // than the existing storage reuse it.
        buffer.setSize (buffer.getNumChannels(), n < 0 ? blockSize : n, false, false, true);
        midi.clear();
        for (const auto& [position, message] : events)
            midi.addEvent (message, position);
        processor.processBlock (buffer, midi);
        return buffer;
    }

    // Plays blocks until both room responses are installed (the convolution
    // swaps a loaded response in at the start of a later block).
    void waitForRooms()
    {
        // Room 1 comes first and room 0 second, so room 0 ends up selected. Each room gets at most
        // 400 attempts with 5 ms sleeps, about 2 s, and the loop moves on without failing if the
        // response never arrives.
        for (int room : { 1, 0 })
        {
            set (PluginParameter::room, (float) room);
            set (PluginParameter::roomMix, 1.0f);
            for (int attempt = 0; attempt < 400; ++attempt)
            {
                // A loud note and then an empty block give the convolution blocks in which to swap
                // the loaded response in.
                process ({ { 0, juce::MidiMessage::noteOn (1, 90, 1.0f) } });
                process();
                if (processor.room.roomConvolutions[(size_t) room].getCurrentIRSize()
                    > 1) // a one-sample placeholder until then
                    break;
                std::this_thread::sleep_for (std::chrono::milliseconds (5));
            }
        }
        // Room Mix goes back to 0, so later steps start without the room unless they set it.
        set (PluginParameter::roomMix, 0.0f);
    }

    int blockSize;
    LulloAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};
} // namespace

TEST (SignalChain, WorkingRatesFollowTheHostRate)
{
    const std::tuple<double, double, float> cases[] = {
        { 22050.0, 22050.0, 22050.0f },
        { 32000.0, 32000.0, 32000.0f },
        { 48000.0, 48000.0, 48000.0f },
        { 192000.0, 192000.0, 96000.0f },
    };
    // Voices run at the host rate in every case. The reverb matches the host rate in the three
    // lower cases and runs at 96 kHz for a 192 kHz host.
    for (const auto& [host, voices, reverb] : cases)
    {
        LulloAudioProcessor processor;
        processor.prepareToPlay (host, 256);
        EXPECT_EQ (processor.synthesiser.getSampleRate(), voices) << host;
        EXPECT_EQ (processor.reverb.getRate(), reverb) << host;
        // The vibrato fade-in lasts 1.3 s at the voice rate, for example 1.3 × 48000 = 62400
        // samples.
        EXPECT_EQ (processor.synthesiser.vibratoFadeIn.length(), (int) (1.3 * voices)) << host;
    }
}

TEST (SignalChain, ModulationWheelTakesTheLastControllerOneOfTheBlock)
{
    Chain chain;
    chain.process ({ { 0, juce::MidiMessage::controllerEvent (1, 1, 127) } });
    // Controller 1 at value 127 maps to 1.0.
    EXPECT_EQ (chain.processor.synthesiser.modWheel, 1.0);
    chain.process ({ { 0, juce::MidiMessage::controllerEvent (1, 1, 127) },
                     { 10, juce::MidiMessage::controllerEvent (2, 7, 100) },
                     { 20, juce::MidiMessage::controllerEvent (3, 1, 0) } });
    // The last controller 1 message of the block wins whatever its channel: channel 3's value 0
    // overrides channel 1's 127, and controller 7 between them has no effect on it.
    EXPECT_EQ (chain.processor.synthesiser.modWheel, 0.0);
    chain.process ({ { 5, juce::MidiMessage::controllerEvent (1, 1, 64) } });
    // Value 64 gives 64/127, about 0.504.
    EXPECT_EQ (chain.processor.synthesiser.modWheel, 64.0 / 127.0);
}

TEST (SignalChain, HostNotesReachTheDisplayQueueWithTheirPositions)
{
    Chain chain;
    const juce::uint8 sysex[] { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xF7 };
    chain.process ({ { 3, on (62) },
                     { 7, juce::MidiMessage (sysex, (int) sizeof sysex) },
                     { 9, juce::MidiMessage::controllerEvent (1, 1, 20) },
                     { 100, juce::MidiMessage::noteOff (1, 62) } });
    std::vector<std::pair<double, juce::String>> seen;
    chain.processor.noteDisplayQueue.drain (
        [&] (const juce::MidiMessage& m) { seen.emplace_back (m.getTimeStamp(), m.getDescription()); });
    ASSERT_EQ (seen.size(), 3u) << "the system-exclusive message is not shown";
    // Each timestamp is the message's sample position within the block: 3, 9 and 100.
    EXPECT_EQ (seen[0].first, 3.0);
    EXPECT_EQ (seen[1].first, 9.0);
    EXPECT_EQ (seen[2].first, 100.0);
    EXPECT_TRUE (seen[0].second.startsWith ("Note on"));
}

TEST (SignalChain, AFullDisplayQueueSkipsNotesButStillPlaysThem)
{
    Chain chain;
    std::vector<std::pair<int, juce::MidiMessage>> flood;
    for (int i = 0; i < 500; ++i)
        flood.emplace_back (i, juce::MidiMessage::controllerEvent (1, 7, i % 128));
    // 34 blocks of 500 controller messages give 17000 messages, with nothing draining the queue.
    for (int block = 0; block < 34; ++block) // 17000 messages, nobody reading
        chain.process (flood);
    // The queue stops at 16383 waiting messages, and the rest are not queued.
    EXPECT_EQ (chain.processor.noteDisplayQueue.waiting(), 16383);

    chain.process ({ { 0, on (62) } });
    // The note-on finds the queue full and is not queued, yet exactly one voice must be playing
    // note 62.
    EXPECT_EQ (chain.processor.noteDisplayQueue.waiting(), 16383);
    int playing = 0;
    for (int i = 0; i < chain.processor.synthesiser.getNumVoices(); ++i)
        playing += chain.processor.synthesiser.getVoice (i)->getCurrentlyPlayingNote() == 62 ? 1 : 0;
    EXPECT_EQ (playing, 1);
}

TEST (SignalChain, EditorNotesPlayInTheNextBlockAndPreparingDropsThem)
{
    Chain chain;
    // The note is added between blocks and must already sound in the next processed block.
    chain.processor.editorNotes.add (juce::MidiMessage::noteOn (1, 70, (juce::uint8) 70), 5000);
    chain.process();
    EXPECT_EQ (chain.processor.synthesiser.getVoice (0)->getCurrentlyPlayingNote(), 70);
    EXPECT_EQ (chain.processor.noteDisplayQueue.waiting(), 0) << "editor notes are not echoed to the display";

    chain.processor.editorNotes.add (juce::MidiMessage::noteOn (1, 71, (juce::uint8) 70), 6000);
    // releaseResources discards the pending note 71.
    chain.processor.releaseResources();
    EXPECT_EQ (chain.processor.editorNotes.pending(), 0);
    chain.processor.editorNotes.add (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 70), 7000);
    // A note added while released is discarded by prepareToPlay as well.
    chain.processor.prepareToPlay (44100.0, 512);
    EXPECT_EQ (chain.processor.editorNotes.pending(), 0);
}

TEST (SignalChain, GainStagingWithoutRoomOrSpace)
{
    // Room Mix 0 and Space 0 leave 0.7 x Volume x the voices' own output.
    Chain chain, voicesOnly;
    chain.set (PluginParameter::volume, 0.75f); // Volume 1.5
    auto& out = chain.process ({ { 0, on (74) } });
    // The first block still glides toward the new volume, so the third block is the one compared.
    chain.process(); // past the first block's volume glide
    // out refers to chain.buffer, so this assignment copies the buffer onto itself and leaves out
    // holding the third block.
    out = chain.process();

    juce::AudioBuffer<float> reference (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (on (74), 0);
    // voicesOnly renders its synthesiser directly after handOverToVoices, bypassing processBlock
    // and every stage after the voices, for three blocks to match the chain.
    voicesOnly.processor.handOverToVoices();
    for (int block = 0; block < 3; ++block)
    {
        reference.clear();
        voicesOnly.processor.synthesiser.renderNextBlock (reference, midi, 0, 512);
        midi.clear();
    }
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_FLOAT_EQ (out.getSample (c, i), 1.05f * reference.getSample (c, i)) << c << ":" << i;
}

TEST (SignalChain, SpaceAddsTheReverbAndMonoRunsEveryStageOnOneChannel)
{
    for (int channels : { 2, 1 })
    {
        SCOPED_TRACE (channels);
        // Both chains get the same note, but only spacious has Space at 1, so the difference
        // between their outputs is the reverb's contribution.
        Chain dry (44100.0, 512, channels), spacious (44100.0, 512, channels);
        spacious.set (PluginParameter::space, 1.0f);
        double dryEnergy = 0.0, wetEnergy = 0.0;
        for (int block = 0; block < 200; ++block)
        {
            const auto events = block == 0 ? std::vector<std::pair<int, juce::MidiMessage>> { { 0, on (62) } }
                                           : std::vector<std::pair<int, juce::MidiMessage>> {};
            auto& a = dry.process (events);
            auto& b = spacious.process (events);
            // In mono the processor must keep the one-channel buffer it was given.
            ASSERT_EQ (b.getNumChannels(), channels);
            for (int i = 0; i < 512; ++i)
            {
                ASSERT_TRUE (std::isfinite (b.getSample (0, i)));
                dryEnergy += a.getSample (0, i) * a.getSample (0, i);
                wetEnergy += (b.getSample (0, i) - a.getSample (0, i)) * (b.getSample (0, i) - a.getSample (0, i));
            }
        }
        // Over 200 blocks, about 2.3 s, the difference energy must exceed 1 % of the dry energy,
        // that is lie less than 20 dB below it.
        EXPECT_GT (wetEnergy, dryEnergy * 0.01) << "the reverb's wet signal is audible";
    }
}

TEST (SignalChain, OversizedHostBlockIsProcessedInPreparedSlices)
{
    // A host announcing 256 samples and then handing 1024 must get the same
    // sound as four blocks of 256, without writing past any buffer. Where the
    // split falls inside a voice's four-sample filter group, the last bits of
    // a sample may differ; -100 dB is far below anything audible.
    Chain whole (44100.0, 256), sliced (44100.0, 256);
    for (auto* chain : { &whole, &sliced })
    {
        // Both chains have their room responses installed before the comparison, so neither runs
        // on a placeholder.
        chain->waitForRooms();
        chain->set (PluginParameter::room, 1.0f);
        chain->set (PluginParameter::roomMix, 0.6f);
        chain->set (PluginParameter::space, 0.8f);
        chain->set (PluginParameter::volume, 0.6f);
        // Re-preparing after the parameter changes clears the room history that waitForRooms left,
        // so both chains start from the same state.
        chain->processor.prepareToPlay (44100.0, 256); // clear the rooms' history
    }
    for (int round = 0; round < 3; ++round)
    {
        // The chain was prepared for 256 samples yet is handed 1024, which the processor must cut
        // into slices it was prepared for.
        auto big = whole.process ({ { 10, on (60 + round) } }, 1024);
        juce::AudioBuffer<float> joined (2, 1024);
        for (int part = 0; part < 4; ++part)
        {
            // The note sits at sample 10 of the first slice, the same position it has in the big
            // block.
            auto& small = sliced.process (part == 0
                                              ? std::vector<std::pair<int, juce::MidiMessage>> { { 10, on (60 + round) } }
                                              : std::vector<std::pair<int, juce::MidiMessage>> {},
                                          256);
            for (int c = 0; c < 2; ++c)
                joined.copyFrom (c, part * 256, small, c, 0, 256);
        }
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 1024; ++i)
                ASSERT_NEAR (big.getSample (c, i), joined.getSample (c, i), 1.0e-5f) << round << ":" << c << ":" << i;
    }
}

// juce::Synthesiser keeps its lock protected; a member pointer formed through a
// derived class reaches it on any synthesiser.
struct SynthesiserLock : juce::Synthesiser
{
    // The member pointer is formed through the derived class, where the protected lock is
    // accessible, and then applied to any juce::Synthesiser.
    static const void* of (const juce::Synthesiser& synthesiser) { return &(synthesiser.*(&SynthesiserLock::lock)); }
};

TEST (SignalChain, ProcessingAllocatesNothingAndLocksOnlyTheEditorNotesAndTheSynthesiser)
{
    // RealtimeCounter reports whether counting works in this build; without it the test is
    // skipped.
    if (! RealtimeCounter::available())
        GTEST_SKIP() << "allocation and lock counting are not available in sanitizer builds";

    {
        // The counter sees a framework lock at the lock object's own address.
        juce::CriticalSection probe;
        RealtimeCounter::Scope scope;
        {
            const juce::ScopedLock held (probe);
        }
        scope.stop();
        // One scoped lock on probe must be seen exactly once at probe's own address, or the
        // address comparisons below would prove nothing.
        ASSERT_EQ (scope.locksOn (&probe), 1);
        ASSERT_EQ (scope.locks(), 1);
    }

    Chain chain (48000.0, 256);
    chain.waitForRooms();
    chain.set (PluginParameter::roomMix, 0.7f);
    chain.set (PluginParameter::space, 0.5f);
    chain.process();

    const void* const pendingNotesLock = &chain.processor.editorNotes.pendingNotesLock;
    const void* const synthesiserLock = SynthesiserLock::of (chain.processor.synthesiser);
    // Start of the processor object, used to report where an unexpected lock sits inside it.
    const auto* const processorStart = reinterpret_cast<const char*> (&chain.processor);

    int allocations = 0, editorNoteLocks = 0, synthesiserLocks = 0, otherLocks = 0;
    std::map<const void*, int> others;
    for (int block = 0; block < 400; ++block)
    {
        std::vector<std::pair<int, juce::MidiMessage>> events;
        if (block % 7 == 0)
            events.emplace_back (block % 256, on (31 + block % 66));
        if (block % 11 == 0)
            events.emplace_back (200, juce::MidiMessage::noteOff (1, 31 + (block / 2) % 66));
        if (block % 13 == 0)
            events.emplace_back (5, juce::MidiMessage::controllerEvent (1, 1, block % 128));
        if (block % 50 == 0)
            chain.set (PluginParameter::room, (float) ((block / 50) % 2));
        if (block % 17 == 0)
        {
            chain.set (PluginParameter::volume, 0.3f + 0.001f * (float) block);
            chain.set (PluginParameter::character, (float) (block % 4) / 3.0f);
            chain.set (PluginParameter::damping, block % 34 == 0 ? 0.5f : 0.0f);
            // The editor note is queued outside the measured scope; merging it inside processBlock
            // is what locks pendingNotesLock.
            chain.processor.editorNotes.add (on (40 + block % 50), (juce::uint32) (10000 + block));
        }

        // Resizing the buffer and filling the MIDI buffer happen before the scope opens, so only
        // processBlock itself is counted.
        chain.buffer.setSize (2, 256, false, false, true);
        chain.midi.clear();
        for (const auto& [position, message] : events)
            chain.midi.addEvent (message, position);

        RealtimeCounter::Scope scope;
        chain.processor.processBlock (chain.buffer, chain.midi);
        scope.stop();

        allocations += scope.allocations();
        editorNoteLocks += scope.locksOn (pendingNotesLock);
        synthesiserLocks += scope.locksOn (synthesiserLock);
        // Locks on neither known address count as unexpected.
        const int unexpected = scope.locks() - scope.locksOn (pendingNotesLock) - scope.locksOn (synthesiserLock);
        otherLocks += unexpected;
        for (int i = 0; i < scope.distinctLocks(); ++i)
            if (const auto use = scope.lockUse (i); use.address != pendingNotesLock && use.address != synthesiserLock)
                others[use.address] += use.count;
    }

    std::cout << "during 400 processBlock calls: allocations " << allocations << ", locks: pendingNotesLock "
              << editorNoteLocks << ", synthesiser " << synthesiserLocks << ", other " << otherLocks << std::endl;

    std::ostringstream unexpectedLocks;
    for (const auto& [address, count] : others)
    {
        // Offset of the lock from the processor's start, printed only when it falls within the
        // processor object.
        const auto offset = reinterpret_cast<const char*> (address) - processorStart;
        unexpectedLocks << "\n  " << address << " taken " << count << " times";
        if (offset >= 0 && offset < (std::ptrdiff_t) sizeof (LulloAudioProcessor))
            unexpectedLocks << " (inside the processor, offset " << offset << ")";
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (otherLocks, 0) << "locks other than pendingNotesLock and the synthesiser's:" << unexpectedLocks.str();
    // Requires at least one lock of each kind per block over the 400 blocks.
    EXPECT_GE (editorNoteLocks, 400) << "every block merges the editor's notes under pendingNotesLock";
    EXPECT_GE (synthesiserLocks, 400) << "every block renders the voices under the synthesiser's lock";
}

TEST (SignalChain, EmptyBlocksAndPedalledAllNotesOffKeepTheFrameworkConsistent)
{
    // Both used to trip the framework's own consistency checks (logged as
    // assertion failures, which fail the suite): an empty block asked for a
    // write pointer at its end, and a note-off after all-notes-off under a held
    // sustain pedal found a voice that still believed the pedal down.
    Chain chain;
    chain.set (PluginParameter::volume, 0.8f);
    // A zero-sample block must still be processed. The volume target updates to 1.4 × 0.8 = 1.12,
    // which is 0.7 × Volume with Volume at twice the parameter.
    chain.process ({}, 0);
    EXPECT_EQ (chain.processor.output.volumeRamp.target, 1.4f * 0.8f);

    // Sustain pedal down on channels 1 and 2, with a note started on each.
    chain.process ({ { 0, juce::MidiMessage::controllerEvent (1, 64, 127) },
                     { 1, on (62) },
                     { 2, juce::MidiMessage::controllerEvent (2, 64, 127) },
                     { 3, juce::MidiMessage::noteOn (2, 70, 0.5f) } });
    // All-notes-off on channel 1 also forgets channel 2's pedal.
    chain.process ({ { 0, juce::MidiMessage::allNotesOff (1) },
                     { 10, juce::MidiMessage::noteOff (1, 62) },
                     { 15, juce::MidiMessage::noteOff (2, 70) },
                     { 20, juce::MidiMessage::controllerEvent (1, 64, 0) } });
    auto& out = chain.process();
    // After all-notes-off, both note-offs and the pedal release, the first channel's peak must
    // still exceed 0.01.
    EXPECT_GT (out.getMagnitude (0, 512), 0.01f) << "the note rings on through all of it";
}
} // namespace lullora
