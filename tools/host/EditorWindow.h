#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace lullora::host
{
// Runs the message loop for a while, so windows paint and editors' timers fire.
inline void pumpMessages (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

// The window a host puts a plug-in's editor in. It never owns the editor:
// the host deletes that itself, after telling the processor.
class EditorWindow : public juce::DocumentWindow
{
public:
    explicit EditorWindow (juce::AudioProcessorEditor& editor)
        : juce::DocumentWindow ("Lullora", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar (true);
        setContentNonOwned (&editor, true);
        setVisible (true);
    }

    ~EditorWindow() override { clearContentComponent(); }
};
} // namespace lullora::host
