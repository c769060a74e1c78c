/*
 * Convolves the late part of a stereo response by uniformly partitioned overlap-save on a worker
 * thread, which the audio thread feeds through numbered jobs. prepare turns the response from 2 x
 * partition onwards into spectra, clears the slots and counters, then starts the worker. process
 * fills input slot job % 4, posts the job at each partition's end, and adds the result of job − 2
 * from output slot (job − 2) % 3. The worker runs every posted job in order and publishes its
 * count in done, which tells the audio thread whether a result has arrived or a slot is free
 * again.
 */
#include "effects/room/TailConvolver.h"

#include "common/Assert.h"

#include <fftw3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace lullora
{
namespace
{
// The transform library's planner is not safe to call from two threads at
// once; two rooms of two plug-ins may be prepared at the same time.
std::mutex& plannerLock()
{
    // A function-local static, so every TailConvolver in the process shares this one lock.
    static std::mutex lock;
    return lock;
}

// Memory the transforms can use with their vector forms.
struct AlignedFloats
{
    explicit AlignedFloats (size_t n) : data (fftwf_alloc_real (n)), size (n) { std::fill (data, data + n, 0.0f); }
    ~AlignedFloats() { fftwf_free (data); }
    AlignedFloats (const AlignedFloats&) = delete;
    AlignedFloats& operator= (const AlignedFloats&) = delete;
    float* data;
    size_t size;
};
} // namespace

// What only the worker touches while it runs (and prepare before it starts).
struct TailConvolver::Worker
{
    // A real transform of 2p samples gives p + 1 complex bins, kept as separate real and imaginary
    // arrays.
    Worker (int partitionSize, int numSegments)
        : p (partitionSize),
          bins (partitionSize + 1),
          k (numSegments),
          time ((size_t) (2 * partitionSize)),
          re ((size_t) bins),
          im ((size_t) bins),
          sumRe ((size_t) bins),
          sumIm ((size_t) bins)
    {
        for (int c = 0; c < numChannels; ++c)
        {
            responseRe[c].assign ((size_t) (k * bins), 0.0f);
            responseIm[c].assign ((size_t) (k * bins), 0.0f);
            historyRe[c].assign ((size_t) (k * bins), 0.0f);
            historyIm[c].assign ((size_t) (k * bins), 0.0f);
            previous[c].assign ((size_t) p, 0.0f);
        }
        // One transform of 2p samples with unit strides and no batching. The forward plan reads
        // time into re/im and the inverse reads sumRe/sumIm back into time, so callers fill those
        // fixed buffers and then execute.
        fftwf_iodim dim { 2 * p, 1, 1 };
        const std::lock_guard<std::mutex> lock (plannerLock());
        forward = fftwf_plan_guru_split_dft_r2c (1, &dim, 0, nullptr, time.data, re.data, im.data, FFTW_ESTIMATE);
        inverse = fftwf_plan_guru_split_dft_c2r (1, &dim, 0, nullptr, sumRe.data, sumIm.data, time.data, FFTW_ESTIMATE);
    }

    ~Worker()
    {
        // Destroying a plan also goes through the planner, so it takes the same lock.
        const std::lock_guard<std::mutex> lock (plannerLock());
        fftwf_destroy_plan (forward);
        fftwf_destroy_plan (inverse);
    }

    // Called for the first job after a reset: it forgets the past input spectra and the overlap
    // half, so no input from before the reset reaches the tail.
    void clearHistory()
    {
        for (int c = 0; c < numChannels; ++c)
        {
            std::fill (historyRe[c].begin(), historyRe[c].end(), 0.0f);
            std::fill (historyIm[c].begin(), historyIm[c].end(), 0.0f);
            std::fill (previous[c].begin(), previous[c].end(), 0.0f);
        }
    }

    const int p, bins, k;
    AlignedFloats time, re, im, sumRe, sumIm;
    // Per channel: the spectra of the response's partitions (scaled for the
    // unnormalised inverse transform), the spectra of the last k partitions
    // of input, and the partition of input before the newest.
    std::vector<float> responseRe[numChannels], responseIm[numChannels];
    std::vector<float> historyRe[numChannels], historyIm[numChannels];
    std::vector<float> previous[numChannels];
    fftwf_plan forward = nullptr, inverse = nullptr;
};

// The semaphore starts at zero, so the worker sleeps until the first post.
TailConvolver::TailConvolver() { sem_init (&wake, 0, 0); }

TailConvolver::~TailConvolver()
{
    release();
    sem_destroy (&wake);
}

void TailConvolver::release()
{
    // The worker must stop before state is deleted, because runJob reads it.
    stopWorker();
    delete state;
    state = nullptr;
    // With segments at 0, process does nothing until the next prepare.
    segments = 0;
    tailOffset = 0;
    partition = 0;
}

void TailConvolver::stopWorker()
{
    if (! worker.joinable())
        return;
    // The extra post wakes the worker from sem_wait so that it sees stopping. stopping goes back
    // to false so that a worker started by a later prepare runs.
    stopping.store (true);
    sem_post (&wake);
    worker.join();
    stopping.store (false);
}

void TailConvolver::prepare (const float* const* response, int length, int partitionSize)
{
    LULLORA_ASSERT (partitionSize >= 64 && (partitionSize & (partitionSize - 1)) == 0);
    release();
    // The clamp keeps the partition at least 64 whatever the assert does.
    partition = std::max (64, partitionSize);
    const int start = 2 * partition;
    // A response no longer than the head leaves no tail: segments stays 0, no worker starts, and
    // process returns at once.
    if (length <= start)
        return;

    tailOffset = start;
    // Rounds up, so the last segment may be short. Length 48000 with partition 2048 gives start
    // 4096 and (43904 + 2047) / 2048 = 22 segments, the last holding 896 samples.
    segments = (length - start + partition - 1) / partition;
    state = new Worker (partition, segments);

    // Each partition of the response, padded to the transform's length, as a
    // spectrum; 1 / (2 partition) undoes the inverse transform's gain.
    const float scale = 1.0f / (float) (2 * partition);
    for (int c = 0; c < numChannels; ++c)
        for (int s = 0; s < segments; ++s)
        {
            // The whole 2p buffer is zeroed each time, so the second half is padding and a short
            // last segment is padded as well.
            std::fill (state->time.data, state->time.data + state->time.size, 0.0f);
            const int from = start + s * partition;
            const int count = std::min (partition, length - from);
            std::copy (response[c] + from, response[c] + from + count, state->time.data);
            fftwf_execute (state->forward);
            const auto at = (size_t) (s * state->bins);
            for (int i = 0; i < state->bins; ++i)
            {
                state->responseRe[c][at + (size_t) i] = state->re.data[i] * scale;
                state->responseIm[c][at + (size_t) i] = state->im.data[i] * scale;
            }
        }

    // Slots start holding no job (-1), which never equals a job number, and the outputs start
    // silent.
    for (auto& slot : inputs)
    {
        for (auto& samples : slot.samples)
            samples.assign ((size_t) partition, 0.0f);
        slot.holds.store (-1);
        slot.fresh.store (-1);
    }
    for (auto& slot : outputs)
        for (auto& samples : slot)
            samples.assign ((size_t) partition, 0.0f);

    // The counters restart at zero to match the new worker's own count, which also starts at 0.
    posted.store (0);
    done.store (0);
    currentJob = 0;
    late = 0;
    reset();
    // Started last, once the spectra and slots are in place, since work() reads them from the
    // first job on.
    worker = std::thread ([this] { work(); });
}

void TailConvolver::reset() noexcept
{
    // Jobs before firstJob belong to the old input, so their results are not heard. Setting phase
    // to 0 refills the current job from its start.
    firstJob = currentJob;
    phase = 0;
    haveOutput = false;
}

void TailConvolver::waitUntilDone (long long jobs) const noexcept
{
    while (done.load (std::memory_order_acquire) < jobs)
        std::this_thread::yield();
}

// At the start of a partition: whether the result heard in it has arrived,
// and whether the slot the input goes to is free again.
void TailConvolver::startPeriod() noexcept
{
    // The result heard in partition currentJob is that of job currentJob − 2, because the tail
    // sits 2 x partition into the response.
    const long long heard = currentJob - 2;
    if (offline)
    {
        // Waits for job heard and for job currentJob − 4, the last job to use this input slot. At
        // currentJob 10 it waits for done ≥ max(9, 7) = 9.
        waitUntilDone (std::max (heard + 1, currentJob - inputSlots + 1));
    }
    // Results from before the last reset are never heard. With currentJob == firstJob + 1, heard
    // is firstJob − 1, so that partition stays silent.
    haveOutput = heard >= firstJob && done.load (std::memory_order_acquire) > heard;
    if (heard >= firstJob && ! haveOutput)
        ++late;

    auto& slot = inputs[currentJob % inputSlots];
    // If the worker has not finished job currentJob − 4, the slot is still needed. This
    // partition's input is then dropped and holds keeps the old number, which makes runJob read
    // zeros.
    inputLost = done.load (std::memory_order_acquire) < currentJob - inputSlots + 1;
    if (inputLost)
        ++late;
    else
        slot.holds.store (currentJob, std::memory_order_relaxed);
    // Marks the first job after a reset, so the worker clears its history before using it.
    if (currentJob == firstJob)
        slot.fresh.store (currentJob, std::memory_order_relaxed);
}

void TailConvolver::post() noexcept
{
    // The release makes the slot's samples and numbers visible to the worker that acquires posted.
    posted.store (currentJob + 1, std::memory_order_release);
    sem_post (&wake);
    ++currentJob;
    phase = 0;
}

void TailConvolver::process (const float* const* input, float* const* output, int channels, int numSamples) noexcept
{
    if (segments == 0 || channels <= 0)
        return;

    for (int at = 0; at < numSamples;)
    {
        if (phase == 0)
            startPeriod();
        // A run never crosses a partition boundary, so one host block may finish a partition, post
        // it, and start the next.
        const int run = std::min (numSamples - at, partition - phase);

        auto& slot = inputs[currentJob % inputSlots];
        // Missing input channels repeat the last one. Output is added only to the channels given,
        // so a mono input hears channel 0 of the response.
        if (! inputLost)
            for (int c = 0; c < numChannels; ++c)
                std::memcpy (slot.samples[c].data() + phase, input[std::min (c, channels - 1)] + at,
                             (size_t) run * sizeof (float));

        if (haveOutput)
        {
            // The worker has finished this job. Since it runs jobs in order, it can only be on job
            // currentJob − 1, whose output slot differs modulo 3.
            const auto& heard = outputs[(currentJob - 2) % outputSlots];
            for (int c = 0; c < std::min (channels, numChannels); ++c)
            {
                const float* tail = heard[c].data() + phase;
                float* out = output[c] + at;
                for (int i = 0; i < run; ++i)
                    out[i] += tail[i];
            }
        }

        phase += run;
        at += run;
        if (phase == partition)
            post();
    }
}

void TailConvolver::work()
{
    if (workerStart)
        workerStart();
    long long next = 0;
    while (true)
    {
        // Each post wakes the worker once, but one wake runs every job posted so far, so a later
        // wake may find nothing to do.
        sem_wait (&wake);
        // Checked before any pending job, so jobs still queued at stop are never run.
        if (stopping.load())
            return;
        while (next < posted.load (std::memory_order_acquire))
        {
            runJob (next);
            ++next;
            // Published only after the job's outputs are written; the release pairs with the audio
            // thread's acquire loads.
            done.store (next, std::memory_order_release);
        }
    }
}

void TailConvolver::runJob (long long job)
{
    auto& w = *state;
    const auto& slot = inputs[job % inputSlots];
    // If the slot still holds an older job's number, this job's input was dropped and is taken as
    // silence.
    const bool lost = slot.holds.load (std::memory_order_relaxed) != job;
    if (slot.fresh.load (std::memory_order_relaxed) == job)
        w.clearHistory();

    const auto bins = (size_t) w.bins;
    // The history is a ring: the newest input spectrum overwrites the one from k jobs ago.
    const int newest = (int) (job % w.k);
    for (int c = 0; c < numChannels; ++c)
    {
        // The last two partitions of input, transformed: overlap-save.
        std::copy (w.previous[c].begin(), w.previous[c].end(), w.time.data);
        // The window is the previous partition followed by this one, and a dropped partition
        // counts as zeros.
        if (lost)
            std::fill (w.time.data + w.p, w.time.data + 2 * w.p, 0.0f);
        else
            std::copy (slot.samples[c].begin(), slot.samples[c].end(), w.time.data + w.p);
        // Keeps this partition, or its zeros, as the first half of the next job's window.
        std::copy (w.time.data + w.p, w.time.data + 2 * w.p, w.previous[c].begin());
        fftwf_execute (w.forward);
        std::copy (w.re.data, w.re.data + bins, w.historyRe[c].begin() + (std::ptrdiff_t) (newest * w.bins));
        std::copy (w.im.data, w.im.data + bins, w.historyIm[c].begin() + (std::ptrdiff_t) (newest * w.bins));

        float* __restrict sumRe = w.sumRe.data;
        float* __restrict sumIm = w.sumIm.data;
        std::fill (sumRe, sumRe + bins, 0.0f);
        std::fill (sumIm, sumIm + bins, 0.0f);
        for (int s = 0; s < w.k; ++s)
        {
            // Partition s of the response meets the input of s partitions ago.
            const int age = (newest - s + w.k) % w.k;
            const float* __restrict xRe = w.historyRe[c].data() + (size_t) age * bins;
            const float* __restrict xIm = w.historyIm[c].data() + (size_t) age * bins;
            const float* __restrict hRe = w.responseRe[c].data() + (size_t) s * bins;
            const float* __restrict hIm = w.responseIm[c].data() + (size_t) s * bins;
            // Complex multiply-accumulate, bin by bin, of the input spectrum and the response
            // spectrum.
            for (size_t i = 0; i < bins; ++i)
            {
                sumRe[i] += xRe[i] * hRe[i] - xIm[i] * hIm[i];
                sumIm[i] += xRe[i] * hIm[i] + xIm[i] * hRe[i];
            }
        }
        // The inverse writes 2p samples into time. The first p are wrapped around and discarded;
        // the last p are this job's output, already scaled by the response's 1 / (2p).
        fftwf_execute (w.inverse);
        auto& out = outputs[job % outputSlots][c];
        std::copy (w.time.data + w.p, w.time.data + 2 * w.p, out.begin());
    }
}
} // namespace lullora
