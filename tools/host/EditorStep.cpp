/*
 * Opens and closes the plug-in's editor repeatedly while an AudioThread plays blocks through the
 * same runner. It then checks that every opening produced an editor and that the output tally
 * stayed clean. Each opening puts the editor in an EditorWindow, pumps messages for random times
 * and sometimes randomises parameters. Before deleting the editor, it tells the instance the
 * editor is going. Without an X display the step is skipped with a note.
 */
#include "AudioThread.h"
#include "EditorWindow.h"
#include "HostAutomation.h"
#include "ValidationSteps.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullora::host
{
namespace
{
const juce::String step = "editor";

} // namespace

void validateEditor (ValidationRun& run)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        run.report.note ("  editor: skipped, no DISPLAY (run under xvfb-run to include it)");
        return;
    }

    auto random = run.randomFor (step);
    auto instance = run.load (step);
    if (instance == nullptr)
        return;
    // Without an editor, the remaining checks have nothing to test.
    if (! run.check (instance->hasEditor(), step, "the plug-in offers an editor"))
        return;

    BlockRunner runner (*instance, random.nextInt64());
    runner.prepare (48000.0, 256);
    HostAutomation::randomiseAll (*instance, random, false);
    // From here until stop, the runner and its tally belong to the audio thread, and this thread
    // touches only the instance and the editor.
    AudioThread audio (runner, random.nextInt64());
    audio.start();

    // Editors are made and deleted on the message thread (this one), which
    // runs the message loop between the steps so that the windows paint and
    // the editor's timers fire.
    const int openings = run.repeats (8, 40);
    int opened = 0;
    for (int i = 0; i < openings; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        // A null editor is not retried. It shows up later as opened falling short of openings.
        if (editor == nullptr)
            continue;
        ++opened;
        {
            // The inner scope destroys the window, which clears its content, before the processor
            // is told and the editor is deleted.
            EditorWindow window (*editor);
            pumpMessages (20 + random.nextInt (120));
            for (int changes = random.nextInt (4); changes > 0; --changes)
            {
                HostAutomation::randomiseAll (*instance, random, false);
                pumpMessages (10 + random.nextInt (30));
            }
        }
        // The processor is told before the editor is deleted, as a host does.
        instance->editorBeingDeleted (editor.get());
        editor.reset();
        pumpMessages (random.nextInt (40));
    }
    // Joining the audio thread first means the tally and the block count are read only after its
    // last block.
    audio.stop();

    run.check (opened == openings, step, "the editor opens every time",
               juce::String (opened) + " of " + juce::String (openings));
    run.check (runner.tally.clean(), step,
               juce::String (openings) + " openings and closings while " + juce::String (audio.blocks())
                   + " blocks played on the audio thread",
               runner.tally.firstFault());
    runner.release();
}
} // namespace lullora::host
