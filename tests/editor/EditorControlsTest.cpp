// What the window tells the host and shows while a control moves: gestures,
// values and the value tooltip's texts.

#include "EditorFixture.h"

#include "WidgetTestSupport.h"

#include "editor/ParameterValueText.h"
#include "engine/ParameterInfo.h"

namespace lullora::test
{
namespace
{
TEST (ParameterValueText, SaysWhatEachControlIsAt)
{
    const struct
    {
        int index;
        float normalised;
        const char* text;
    } cases[] = {
        { PluginParameter::damping, 0.005f, "0.50%" },
        { PluginParameter::damping, 0.05f, "5.0%" },
        { PluginParameter::damping, 0.5f, "50%" },
        { PluginParameter::damping, 1.0f, "100%" },
        { PluginParameter::damping, 0.0f, "0.00%" },
        { PluginParameter::damping, 0.29f, "29%" },
        { PluginParameter::volume, 0.5f, "0.00 dB" },
        { PluginParameter::volume, 1.0f, "6 dB" },
        { PluginParameter::volume, 0.0f, "-inf dB" },
        { PluginParameter::roomMix, 0.05f, "-26.0 dB" },
        { PluginParameter::roomMix, 0.5f, "-6.02 dB" },
        { PluginParameter::space, 1.0f, "0.00 dB" },
        { PluginParameter::room, 1.0f, "" },
        { PluginParameter::character, 0.0f, "" },
    };
    // The expected texts below are worked examples. Damping at 0.005, 0.05 and 0.5 gives "0.50%",
    // "5.0%" and "50%". Volume at 0.5 gives 0 dB, and at 0 it gives "-inf dB". The room and
    // character choices get empty text.
    for (const auto& [index, normalised, text] : cases)
        EXPECT_EQ (parameterValueText (index, normalised), text) << index << " at " << normalised;
}

TEST_F (EditorTest, DraggingAFaderShowsItsValueAndTellsTheHostOneGesture)
{
    auto& window = openEditor();
    struct GestureCount : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        // Begins and ends are counted separately, so an unbalanced gesture shows up as unequal
        // totals.
        void parameterGestureChanged (int, bool starting) override { (starting ? starts : ends)++; }
        int starts = 0, ends = 0;
    } gestures;
    auto& damping = processor().parameter (PluginParameter::damping);
    damping.addListener (&gestures);

    Mouse mouse (window.dampSlider);
    mouse.press ({ 20.0f, 100.0f });
    // The tooltip shows on the press itself, before any movement.
    EXPECT_TRUE (window.tooltip.isShowing());
    mouse.dragTo ({ 20.0f, 50.0f });
    EXPECT_GT (damping.getValue(), 0.0f);
    // The tooltip's text is the formatter's text for the value just reached, so the two share one
    // formatting.
    EXPECT_EQ (window.tooltip.getText(), parameterValueText (PluginParameter::damping, damping.getValue()));
    mouse.release ({ 20.0f, 50.0f });

    // A double click resets; its second press holds the reset inside one host
    // gesture, so the host hears the drag, the first click and the second.
    mouse.doubleClick ({ 20.0f, 50.0f });
    EXPECT_EQ (damping.getValue(), pluginParameterInfos[PluginParameter::damping].normalisedDefault());
    damping.removeListener (&gestures);
    // Three begins and three ends: one for the drag, and one each for the two presses of the
    // double click.
    EXPECT_EQ (gestures.starts, 3);
    EXPECT_EQ (gestures.ends, 3);
}

TEST_F (EditorTest, TheRoomAndCharacterControlsShowNoTooltip)
{
    auto& window = openEditor();
    Mouse character (window.characterSwitch);
    character.press ({ 40.0f, 60.0f });
    character.dragTo ({ 40.0f, 10.0f });
    // Even a full drag on the character switch leaves the tooltip hidden.
    EXPECT_FALSE (window.tooltip.isShowing());
    character.release ({ 40.0f, 10.0f });

    Mouse room (window.roomSwitch);
    room.click ({ 60.0f, 30.0f });
    EXPECT_FALSE (window.tooltip.isShowing());
    // A click at x 60, inside the right part of the 97-wide switch, selects choice 1.
    EXPECT_EQ (processor().choiceIndex (PluginParameter::room), 1) << "the large box was clicked";
}
} // namespace
} // namespace lullora::test
