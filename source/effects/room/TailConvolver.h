#pragma once

#include <semaphore.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace lullora
{
// The late part of a stereo room response, from twice the partition onwards,
// convolved on a worker thread of its own so that the audio thread never does
// more than copy samples and wake it. The response is cut into equal
// partitions; the audio thread hands the worker one partition of input at a
// time, and the worker has one whole partition's time to add the result,
// which is first heard two partitions after the input began. Whatever arrives
// earlier than that is the job of the zero-latency head in front of it.
//
// Realtime: the audio thread never waits; a partition the worker has not
// finished in time stays silent. Offline: the audio thread waits for each
// partition, so a render is the same sample for sample on every run.
class TailConvolver
{
public:
    static constexpr int numChannels = 2;

    TailConvolver();
    ~TailConvolver();
    TailConvolver (const TailConvolver&) = delete;
    TailConvolver& operator= (const TailConvolver&) = delete;

    // Runs first on every worker thread started from now on: where the
    // processor's denormal mode is set, for one.
    void setWorkerStart (std::function<void()> start) { workerStart = std::move (start); }

    // Not on the audio thread. response[c] holds length samples of channel c;
    // the part from 2 x partition on is taken (none when the response is no
    // longer). partition is a power of two of at least 64. Stops the worker,
    // builds everything, starts from silence and starts the worker again.
    void prepare (const float* const* response, int length, int partition);
    // Stops the worker and frees everything.
    void release();

    // The response sample where the tail begins; 0 when there is no tail.
    int offset() const noexcept { return tailOffset; }
    bool hasTail() const noexcept { return segments > 0; }
    int partitionSize() const noexcept { return partition; }

    // Audio thread. The next sample starts from silence.
    void reset() noexcept;
    void setOffline (bool shouldWait) noexcept { offline = shouldWait; }
    // Adds the tail of the given input to output. A single input channel is
    // convolved with the response's first channel.
    void process (const float* const* input, float* const* output, int channels, int numSamples) noexcept;

    // Since prepare: partitions whose result came too late and stayed silent,
    // and partitions of input the worker was too far behind to take.
    int latePartitions() const noexcept { return late; }

private:
    static constexpr int inputSlots = 4;
    static constexpr int outputSlots = 3;

    void startPeriod() noexcept;
    void post() noexcept;
    void waitUntilDone (long long jobs) const noexcept;
    void stopWorker();
    void work();
    void runJob (long long job);

    int partition = 0;
    int tailOffset = 0;
    int segments = 0;

    // Written by the audio thread during a period, read by the worker.
    struct InputSlot
    {
        std::vector<float> samples[numChannels];
        // Partition numbers, set before the partition is posted: the one whose
        // input the samples hold (a partition dropped because the worker was
        // too far behind leaves the slot as it was), and the last one that
        // began after a reset. The worker compares them with its own, so a
        // newer partition in the same slot cannot mark an older one it has
        // yet to take. Atomic because a reset's number may change while the
        // worker still reads the slot's previous partition.
        std::atomic<long long> holds { -1 };
        std::atomic<long long> fresh { -1 };
    };
    InputSlot inputs[inputSlots];
    // Written by the worker, read by the audio thread two periods on.
    std::vector<float> outputs[outputSlots][numChannels];

    // The worker's own state.
    struct Worker;
    Worker* state = nullptr;

    // The audio thread's own position.
    long long currentJob = 0; // the partition being filled
    long long firstJob = 0;   // the first partition after the last reset
    int phase = 0;            // samples of the current partition so far
    bool inputLost = false;   // the current partition's input is dropped
    bool haveOutput = false;  // the partition heard now has arrived
    bool offline = false;
    int late = 0;

    std::atomic<long long> posted { 0 };
    std::atomic<long long> done { 0 };
    std::atomic<bool> stopping { false };
    sem_t wake {};
    std::function<void()> workerStart;
    std::thread worker;
};
} // namespace lullora
