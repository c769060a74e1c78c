/*
 * Stresses a plug-in with the three threads a host uses at once. The audio thread plays blocks, an
 * automation thread moves one parameter at a time, and this thread, acting as the message thread,
 * saves, restores and randomises state. After a fixed wall-clock time both worker threads are
 * stopped. The step then checks the output tally, the layout of every saved state, the final
 * parameter range, and that a note still sounds.
 */
#include "AudioThread.h"
#include "HostAutomation.h"
#include "HostedParameters.h"
#include "StateContainer.h"
#include "ValidationSteps.h"

#include <juce_events/juce_events.h>

#include <thread>

namespace lullora::host
{
namespace
{
// One name shared by randomFor, load and every check in this step.
const juce::String step = "threads";

// A host's automation thread: sets parameters while the audio thread plays.
class AutomationThread
{
public:
    // Holds the instance by reference, so the instance must outlive this object; the destructor
    // joins the thread.
    AutomationThread (juce::AudioPluginInstance& hosted, juce::int64 seed) : instance (hosted), random (seed) {}
    ~AutomationThread() { stop(); }

    void start()
    {
        running = true;
        // The lambda captures this, so the object must stay in place until stop has joined the
        // thread.
        thread = std::thread ([this] {
            // The parameter list is taken once, on the worker thread, before the loop starts.
            const auto parameters = HostedParameters::automatable (instance);
            while (running)
            {
                HostAutomation::moveOne (instance, parameters, random);
                ++changeCount;
                // A pause of 0..1999 microseconds between changes, so changes land at uneven
                // points relative to the audio blocks.
                std::this_thread::sleep_for (std::chrono::microseconds (random.nextInt (2000)));
            }
        });
    }

    void stop()
    {
        // The loop sees false at its next check, and join waits for the current move and sleep to
        // finish. A second call, such as the destructor's, finds nothing joinable and returns.
        running = false;
        if (thread.joinable())
            thread.join();
    }

    int changes() const noexcept { return changeCount.load(); }

private:
    juce::AudioPluginInstance& instance;
    juce::Random random;
    std::thread thread;
    std::atomic<bool> running { false };
    std::atomic<int> changeCount { 0 };
};

} // namespace

void validateHostThreads (ValidationRun& run)
{
    auto random = run.randomFor (step);
    auto instance = run.load (step);
    if (instance == nullptr)
        return;
    BlockRunner runner (*instance, random.nextInt64());
    runner.prepare (48000.0, 256);
    HostAutomation::randomiseAll (*instance, random, false);

    // The message thread (this one) saves and restores state and moves
    // parameters as a host's window does, while an automation thread and the
    // audio thread run.
    AudioThread audio (runner, random.nextInt64());
    AutomationThread automation (*instance, random.nextInt64());
    audio.start();
    automation.start();

    juce::Array<juce::MemoryBlock> saved;
    int saves = 0, restores = 0, unreadable = 0;
    // run.repeats gives 2000 or 10000 milliseconds of wall-clock time.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) run.repeats (2000, 10000);
    while (juce::Time::getMillisecondCounter() < end)
    {
        // Queued messages are dispatched for 5..24 ms between actions.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5 + random.nextInt (20));
        // Each pass picks save, restore or randomise with equal odds.
        switch (random.nextInt (3))
        {
            case 0:
            {
                juce::MemoryBlock state;
                instance->getStateInformation (state);
                unreadable += StateContainer (state).found() ? 0 : 1;
                saved.add (state);
                ++saves;
                break;
            }
            case 1:
                if (! saved.isEmpty())
                {
                    // Any earlier saved state may be restored, so values can jump back. Restores
                    // do nothing until at least one state has been saved.
                    const auto& state = saved.getReference (random.nextInt (saved.size()));
                    instance->setStateInformation (state.getData(), (int) state.getSize());
                    ++restores;
                }
                break;
            default: HostAutomation::randomiseAll (*instance, random, false); break;
        }
    }
    // Both threads are joined before this thread reads the tally and the parameter values.
    automation.stop();
    audio.stop();

    run.check (runner.tally.clean(), step,
               juce::String (audio.blocks()) + " blocks played while " + juce::String (automation.changes())
                   + " changes came from an automation thread and " + juce::String (saves) + " saves and "
                   + juce::String (restores) + " restores from the message thread",
               runner.tally.firstFault());
    run.check (unreadable == 0, step, "state saved while playing has the format's layout",
               juce::String (unreadable) + " of " + juce::String (saves) + " unreadable");
    const auto bad = HostAutomation::valuesOutOfRange (*instance);
    run.check (bad.isEmpty(), step, "parameters finite and in 0..1 afterwards", bad);

    // Still an instrument afterwards.
    HostAutomation::resetToDefaults (*instance);
    runner.tally.restart();
    juce::MidiBuffer midi;
    // The same buffer is passed every block, so the note-on arrives at the start of each of the 20
    // blocks.
    midi.addEvent (juce::MidiMessage::noteOn (1, ValidationRun::probeNote, (juce::uint8) 100), 0);
    for (int b = 0; b < 20; ++b)
        runner.process (256, midi);
    // The peak covers every block since the restart, 20 blocks of 256 samples.
    const bool plays = runner.tally.peak() > ValidationRun::audibleLevel;
    run.check (runner.tally.clean() && plays, step, "still plays afterwards",
               runner.tally.clean() ? "peak " + juce::String (runner.tally.peak()) : runner.tally.firstFault());
    runner.release();
}
} // namespace lullora::host
