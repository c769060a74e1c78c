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
        { dampingIndex, 0.005f, "0.50%" }, { dampingIndex, 0.05f, "5.0%" }, { dampingIndex, 0.5f, "50%" },
        { dampingIndex, 1.0f, "100%" },    { dampingIndex, 0.0f, "0.00%" }, { dampingIndex, 0.29f, "29%" }, { volumeIndex, 0.5f, "0.00 dB" },
        { volumeIndex, 1.0f, "6 dB" },     { volumeIndex, 0.0f, "-inf dB" }, { roomMixIndex, 0.05f, "-26.0 dB" },
        { roomMixIndex, 0.5f, "-6.02 dB" }, { spaceIndex, 1.0f, "0.00 dB" }, { roomIndex, 1.0f, "" },
        { characterIndex, 0.0f, "" },
    };
    for (const auto& [index, normalised, text] : cases)
        EXPECT_EQ (parameterValueText (index, normalised), text) << index << " at " << normalised;
}

TEST_F (EditorTest, DraggingAFaderShowsItsValueAndTellsTheHostOneGesture)
{
    auto& window = openEditor();
    struct GestureCount : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override { (starting ? starts : ends)++; }
        int starts = 0, ends = 0;
    } gestures;
    auto& damping = processor().parameter (dampingIndex);
    damping.addListener (&gestures);

    Mouse mouse (window.dampSlider);
    mouse.press ({ 20.0f, 100.0f });
    EXPECT_TRUE (window.tooltip.isShowing());
    mouse.dragTo ({ 20.0f, 50.0f });
    EXPECT_GT (damping.getValue(), 0.0f);
    EXPECT_EQ (window.tooltip.getText(), parameterValueText (dampingIndex, damping.getValue()));
    mouse.release ({ 20.0f, 50.0f });

    // A double click resets; its second press holds the reset inside one host
    // gesture, so the host hears the drag, the first click and the second.
    mouse.doubleClick ({ 20.0f, 50.0f });
    EXPECT_EQ (damping.getValue(), pluginParameterInfos[dampingIndex].normalisedDefault());
    damping.removeListener (&gestures);
    EXPECT_EQ (gestures.starts, 3);
    EXPECT_EQ (gestures.ends, 3);
}

TEST_F (EditorTest, TheRoomAndCharacterControlsShowNoTooltip)
{
    auto& window = openEditor();
    Mouse character (window.characterSwitch);
    character.press ({ 40.0f, 60.0f });
    character.dragTo ({ 40.0f, 10.0f });
    EXPECT_FALSE (window.tooltip.isShowing());
    character.release ({ 40.0f, 10.0f });

    Mouse room (window.roomSwitch);
    room.click ({ 60.0f, 30.0f });
    EXPECT_FALSE (window.tooltip.isShowing());
    EXPECT_EQ (processor().choiceIndex (roomIndex), 1) << "the large box was clicked";
}
} // namespace
} // namespace lullora::test
