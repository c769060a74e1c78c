/*
 * Runs a background thread that pushes blocks of the runner's prepared maximum size through it at
 * twice real time. About one block in four also carries random MIDI. start spawns the thread and
 * stop clears the flag and joins it. The destructor calls stop, so the thread does not outlive the
 * object, and blocks() may be read from any thread.
 */
#include "AudioThread.h"

#include <chrono>

namespace lullora::host
{
namespace
{
constexpr double speedUp = 2.0;
}

AudioThread::AudioThread (BlockRunner& blockRunner, juce::int64 seed) : runner (blockRunner), random (seed) {}

AudioThread::~AudioThread() { stop(); }

void AudioThread::start()
{
    running = true;
    thread = std::thread ([this] { run(); });
}

void AudioThread::stop()
{
    running = false;
    if (thread.joinable())
        thread.join();
}

void AudioThread::run()
{
    using clock = std::chrono::steady_clock;
    const int n = runner.maximumBlockSize();
    // Wall-clock time per block, for example 256 samples at 48000 Hz gives 256 / 48000 / 2 ≈ 2.67
    // ms.
    const auto blockTime = std::chrono::duration<double> (n / runner.rate() / speedUp);
    const auto begin = clock::now();
    juce::MidiBuffer midi;
    // The first block carries a chord, so voices are sounding while later blocks play.
    midiSource.addChord (midi, 8, 110);

    while (running)
    {
        if (random.nextInt (4) == 0)
            midiSource.fill (midi, n, 1 + random.nextInt (6));
        runner.process (n, midi);
        const int done = ++blockCount;
        // Sleeping until begin plus done blocks, rather than for one block time, keeps the average
        // pace even when a block runs late.
        std::this_thread::sleep_until (begin + std::chrono::duration_cast<clock::duration> (blockTime * done));
    }
}
} // namespace lullora::host
