// The room's tail on its worker thread: what it computes, that an offline
// render is the same every time, and that the audio thread and the worker
// share nothing unguarded, also when the worker falls behind. These run under
// ThreadSanitizer too.

#include "effects/room/TailConvolver.h"
#include "engine/LulloAudioProcessor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <random>
#include <thread>
#include <vector>

namespace lullora
{
namespace
{
constexpr int partition = 512;
constexpr int responseLength = 9000; // the tail: samples 1024 to 8999

struct Signals
{
    Signals (int inputLength)
    {
        std::minstd_rand random (7);
        std::uniform_real_distribution<float> uniform (-1.0f, 1.0f);
        for (int c = 0; c < 2; ++c)
        {
            response[c].resize (responseLength);
            for (int i = 0; i < responseLength; ++i)
                response[c][(size_t) i] = uniform (random) * std::exp (-(float) i / 3000.0f);
            input[c].resize ((size_t) inputLength);
            for (auto& x : input[c])
                x = uniform (random);
            responses[c] = response[c].data();
        }
    }

    std::vector<float> response[2], input[2];
    const float* responses[2] {}; // set once the responses are filled
};

// Runs input through a tail convolver in blocks of the given size from sample
// `from` on, resetting at `from`; returns the tail it added.
std::vector<float> runTail (lullora::TailConvolver& tail, const Signals& s, int from, int blockSize,
                            const std::function<void()>& afterBlock = {})
{
    const int length = (int) s.input[0].size();
    std::vector<float> out[2] { std::vector<float> ((size_t) length), std::vector<float> ((size_t) length) };
    tail.reset();
    for (int start = from; start < length; start += blockSize)
    {
        const int n = std::min (blockSize, length - start);
        const float* in[2] { s.input[0].data() + start, s.input[1].data() + start };
        float* o[2] { out[0].data() + start, out[1].data() + start };
        tail.process (in, o, 2, n);
        if (afterBlock)
            afterBlock();
    }
    out[0].insert (out[0].end(), out[1].begin(), out[1].end());
    return out[0];
}

// Keeps a worker from taking any job until open() or the end of the scope.
// Declare it after the convolver, so that it opens before the convolver stops
// its worker.
struct WorkerGate
{
    explicit WorkerGate (lullora::TailConvolver& tail)
    {
        tail.setWorkerStart ([opened = opened] { opened.wait(); });
    }
    ~WorkerGate() { open(); }

    void open()
    {
        if (! isOpen)
            gate.set_value();
        isOpen = true;
    }

    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    bool isOpen = false;
};
} // namespace

TEST (RoomTail, AddsTheResponseFromTwoPartitionsOnWithinTheBlocks)
{
    const Signals s (6 * responseLength);
    lullora::TailConvolver tail;
    tail.prepare (s.responses, responseLength, partition);
    ASSERT_EQ (tail.offset(), 2 * partition);
    tail.setOffline (true);
    const auto out = runTail (tail, s, 0, 100);

    const int length = (int) s.input[0].size();
    double signal = 0.0, error = 0.0;
    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < length; n += 37)
        {
            double expected = 0.0;
            for (int k = tail.offset(); k < responseLength && k <= n; ++k)
                expected += (double) s.response[c][(size_t) k] * s.input[c][(size_t) (n - k)];
            const double got = out[(size_t) (c * length + n)];
            signal += expected * expected;
            error += (got - expected) * (got - expected);
        }
    EXPECT_LT (10.0 * std::log10 (error / signal), -100.0);
}

TEST (RoomTail, AWorkerThatKeepsUpGivesTheOfflineSamplesAndOneBehindDropsOnlyWhatItMissed)
{
    const Signals s (40 * partition);
    lullora::TailConvolver offline, realtime;
    offline.prepare (s.responses, responseLength, partition);
    realtime.prepare (s.responses, responseLength, partition);
    offline.setOffline (true);
    const auto expected = runTail (offline, s, 8 * partition + 13, 64);

    // Far faster than real time: the worker falls behind, partitions go
    // silent or lose their input, and nothing is shared unguarded.
    const auto rushed = runTail (realtime, s, 0, 64);
    for (float x : rushed)
        ASSERT_TRUE (std::isfinite (x));

    EXPECT_GT (realtime.latePartitions(), 0) << "the rush was meant to leave the worker behind";

    // Restarted from silence and given time for each partition, as a host
    // keeping time gives it: the same samples as offline.
    std::this_thread::sleep_for (std::chrono::milliseconds (200));
    const int lateBefore = realtime.latePartitions();
    int blocks = 0;
    const auto paced = runTail (realtime, s, 8 * partition + 13, 64, [&] {
        if (++blocks % (partition / 64) == 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
    });
    EXPECT_EQ (realtime.latePartitions(), lateBefore);
    for (size_t i = 0; i < paced.size(); ++i)
        ASSERT_EQ (paced[i], expected[i]) << i;
}

TEST (RoomTail, AnOfflineRenderIsTheSameSampleForSampleEveryTime)
{
    const auto render = [] {
        LulloAudioProcessor processor;
        processor.setNonRealtime (true);
        processor.prepareToPlay (48000.0, 64);
        processor.parameter (PluginParameter::room).setValueNotifyingHost (1.0f);
        processor.parameter (PluginParameter::roomMix).setValueNotifyingHost (1.0f);
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        std::vector<float> out;
        for (int b = 0; b < 1500; ++b)
        {
            midi.clear();
            if (b % 100 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 50 + b / 100, 0.8f), 0);
            processor.processBlock (buffer, midi);
            out.insert (out.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + 64);
        }
        return out;
    };
    const auto first = render();
    const auto second = render();
    ASSERT_EQ (first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ (first[i], second[i]) << i;
}

// The audio thread runs ahead of a worker that has taken no job yet, until it
// has to drop a partition of input (four partitions ahead) and beyond; then
// the worker is let go and the audio thread waits for it from there on.
// Whatever the worker catches up on must be the tail of the input the audio
// thread kept since its last reset: neither an older partition taken as lost
// because a newer one in the same slot was, nor input from before a reset
// that the worker reached only after the audio thread had moved on.
TEST (RoomTail, AWorkerHeldBackCatchesUpOnTheInputKeptSinceTheLastReset)
{
    struct Case
    {
        const char* what;
        int resetAt;     // partition before which the audio thread resets
        int noisy;       // partitions 0 .. noisy - 1 carry input, later ones silence
        int heldPeriods; // partitions run before the worker is let go
    };
    for (const Case& c : { Case { "a dropped partition", 0, 4, 5 }, Case { "a reset before a dropped partition", 2, 4, 7 },
                           Case { "a reset, with the worker far behind", 2, 4, 12 } })
    {
        SCOPED_TRACE (c.what);
        constexpr int periods = 40;
        Signals s (periods * partition);
        for (auto& input : s.input)
            std::fill (input.begin() + c.noisy * partition, input.end(), 0.0f);

        lullora::TailConvolver tail;
        WorkerGate gate (tail);
        tail.prepare (s.responses, responseLength, partition);
        std::vector<float> out[2] { std::vector<float> (s.input[0].size()), std::vector<float> (s.input[0].size()) };
        for (int p = 0; p < periods; ++p)
        {
            if (p == c.resetAt)
                tail.reset();
            if (p == c.heldPeriods)
            {
                gate.open();
                tail.setOffline (true);
            }
            const float* in[2] { s.input[0].data() + p * partition, s.input[1].data() + p * partition };
            float* o[2] { out[0].data() + p * partition, out[1].data() + p * partition };
            tail.process (in, o, 2, partition);
        }
        EXPECT_GT (tail.latePartitions(), 0);

        // From the first partition the audio thread waited for: the tail of
        // the input from the reset on.
        double signal = 0.0, error = 0.0;
        for (int ch = 0; ch < 2; ++ch)
            for (int n = c.heldPeriods * partition; n < periods * partition; ++n)
            {
                double expected = 0.0;
                for (int i = c.resetAt * partition; i < c.noisy * partition; ++i)
                    if (n - i >= tail.offset() && n - i < responseLength)
                        expected += (double) s.response[ch][(size_t) (n - i)] * s.input[ch][(size_t) i];
                const double got = out[ch][(size_t) n];
                signal += expected * expected;
                error += (got - expected) * (got - expected);
            }
        EXPECT_GT (signal, 1.0);
        EXPECT_LT (10.0 * std::log10 (error / signal), -100.0);
    }
}
} // namespace lullora
