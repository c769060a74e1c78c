// The three hand-offs between the audio thread and the message thread, each
// exercised with both sides running at once: the display queue, the editor's
// notes and the parameters. They also run under ThreadSanitizer.

#include "engine/LulloAudioProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace lullora
{
namespace
{
constexpr int blockSize = 64;

// Generous for a slow sanitizer build; the loops normally end in well under a second.
constexpr auto patience = std::chrono::seconds (60);

struct Processing
{
    Processing()
    {
        processor.prepareToPlay (44100.0, blockSize);
        buffer.setSize (2, blockSize);
        midi.ensureSize (4096);
    }

    void process (const std::vector<std::pair<int, juce::MidiMessage>>& events = {})
    {
        midi.clear();
        for (const auto& [position, message] : events)
            midi.addEvent (message, position);
        processor.processBlock (buffer, midi);
    }

    LulloAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

bool overdue (std::chrono::steady_clock::time_point start) { return std::chrono::steady_clock::now() - start > patience; }

// A sound for every note and a voice for only that sound: added to the
// synthesiser, the voice hears every note-on the synthesiser receives, in order,
// as note × 128 + velocity. It frees itself at once, so it is always available.
struct ListeningSound : juce::SynthesiserSound
{
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};

struct ListeningVoice : juce::SynthesiserVoice
{
    explicit ListeningVoice (std::vector<int>& heardNotes) : heard (heardNotes) {}

    bool canPlaySound (juce::SynthesiserSound* sound) override { return dynamic_cast<ListeningSound*> (sound) != nullptr; }
    void startNote (int note, float velocity, juce::SynthesiserSound*, int) override
    {
        if (heard.size() < heard.capacity())
            heard.push_back (note * 128 + juce::roundToInt (velocity * 127.0f));
        clearCurrentNote();
    }
    void stopNote (float, bool) override { clearCurrentNote(); }
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>&, int, int) override {}
    using juce::SynthesiserVoice::renderNextBlock;

    std::vector<int>& heard;
};

struct QueuedMessage
{
    std::array<juce::uint8, 3> bytes {};
    int size = 0;
    double time = 0.0;

    bool operator== (const QueuedMessage& other) const
    {
        return bytes == other.bytes && size == other.size && time == other.time;
    }
};

QueuedMessage queued (const juce::MidiMessage& message)
{
    QueuedMessage result;
    result.size = message.getRawDataSize();
    std::copy (message.getRawData(), message.getRawData() + std::min (result.size, 3), result.bytes.begin());
    result.time = message.getTimeStamp();
    return result;
}
} // namespace

TEST (Threading, DisplayQueueDrainedWhileBlocksAreProcessedDeliversEveryMessageOnceInOrder)
{
    // More messages than the queue holds, so its storage wraps around. The
    // producer holds back only while the queue is nearly full, as a stalled
    // editor would make it skip, which is covered elsewhere.
    constexpr int blocks = 2200, eventsPerBlock = 9;
    constexpr int total = blocks * eventsPerBlock;
    static_assert (total > NoteDisplayQueue::capacity);

    Processing processing;
    auto& queue = processing.processor.noteDisplayQueue;

    std::vector<QueuedMessage> received;
    received.reserve (total + 1);
    std::atomic<bool> producerDone { false };
    std::thread editor ([&] {
        const auto start = std::chrono::steady_clock::now();
        while ((int) received.size() < total && ! overdue (start))
        {
            const bool wasDone = producerDone.load();
            queue.drain ([&] (const juce::MidiMessage& message) { received.push_back (queued (message)); });
            if (wasDone && queue.waiting() == 0)
                break;
            std::this_thread::yield();
        }
    });

    std::vector<QueuedMessage> sent;
    sent.reserve (total);
    const auto start = std::chrono::steady_clock::now();
    int k = 0;
    for (int block = 0; block < blocks; ++block)
    {
        while (queue.waiting() > NoteDisplayQueue::capacity - 1 - eventsPerBlock && ! overdue (start))
            std::this_thread::yield();

        std::vector<std::pair<int, juce::MidiMessage>> events;
        for (int i = 0; i < eventsPerBlock / 3; ++i, ++k)
        {
            const int channel = 1 + k % 16, note = k % 128;
            events.emplace_back (i * 20, juce::MidiMessage::noteOn (channel, note, (juce::uint8) (1 + k % 127)));
            events.emplace_back (i * 20 + 5, juce::MidiMessage::controllerEvent (channel, k % 120, k % 128));
            events.emplace_back (i * 20 + 9, juce::MidiMessage::noteOff (channel, note, (juce::uint8) (k % 128)));
        }
        for (const auto& [position, message] : events)
        {
            auto withTime = message;
            withTime.setTimeStamp (position);
            sent.push_back (queued (withTime));
        }
        processing.process (events);
    }
    producerDone = true;
    editor.join();

    ASSERT_EQ (received.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i)
        ASSERT_TRUE (received[i] == sent[i]) << "message " << i;
}

TEST (Threading, EditorNotesAddedWhileProcessingEachPlayExactlyOnce)
{
    constexpr int notes = 1500;
    std::vector<int> heard; // outlives the voice that fills it
    heard.reserve (notes + 1);
    Processing processing;
    auto& processor = processing.processor;
    processor.synthesiser.addSound (new ListeningSound());
    processor.synthesiser.addVoice (new ListeningVoice (heard));

    // Notes 1 ms apart, never more than a few waiting, so none is old enough
    // for the editor's 500 ms purge: every one must arrive.
    std::vector<int> expected;
    std::atomic<bool> editorDone { false };
    std::thread editor ([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < notes && ! overdue (start); ++i)
        {
            while (processor.editorNotes.pending() >= 16 && ! overdue (start))
                std::this_thread::yield();
            const int note = 31 + i % 66, velocity = 1 + (i / 66) % 127;
            expected.push_back (note * 128 + velocity);
            processor.editorNotes.add (juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity),
                                       (juce::uint32) (100000 + i));
        }
        editorDone = true;
    });

    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        const bool finished = editorDone.load() && processor.editorNotes.pending() == 0;
        if (finished || overdue (start))
            break;
        processing.process();
    }
    editor.join();

    EXPECT_EQ (heard, expected);
}

TEST (Threading, ParameterChangesFromAnotherThreadWhileProcessing)
{
    Processing processing;
    auto& processor = processing.processor;

    std::atomic<bool> audioDone { false };
    std::atomic<int> changes { 0 };
    std::thread host ([&] {
        std::mt19937 random (20240611u);
        std::uniform_int_distribution<int> anyParameter (0, PluginParameter::count - 1);
        std::uniform_real_distribution<float> anyValue (0.0f, 1.0f);
        while (! audioDone.load())
        {
            processor.parameter (anyParameter (random)).setValueNotifyingHost (anyValue (random));
            ++changes;
            std::this_thread::yield();
        }
    });

    // Far beyond anything the gain staging can produce; a runaway would pass it.
    constexpr float bound = 100.0f;
    int bad = 0;
    for (int block = 0; block < 1500; ++block)
    {
        processing.process (
            block % 5 == 0
                ? std::vector<std::pair<int, juce::MidiMessage>> { { block % blockSize,
                                                                     juce::MidiMessage::noteOn (1, 31 + block % 66, 0.9f) } }
                : std::vector<std::pair<int, juce::MidiMessage>> {});
        for (int c = 0; c < processing.buffer.getNumChannels(); ++c)
            for (int i = 0; i < blockSize; ++i)
                if (const float x = processing.buffer.getSample (c, i); ! std::isfinite (x) || std::abs (x) > bound)
                    ++bad;
    }
    audioDone = true;
    host.join();
    EXPECT_EQ (bad, 0);
    EXPECT_GT (changes.load(), 0);

    // The audio thread follows the last values set: Volume 0 silences the
    // output once its ramp (one block here) has run.
    processor.parameter (PluginParameter::volume).setValueNotifyingHost (0.0f);
    processing.process();
    processing.process();
    for (int c = 0; c < processing.buffer.getNumChannels(); ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (processing.buffer.getSample (c, i), 0.0f) << c << ":" << i;
}
} // namespace lullora
