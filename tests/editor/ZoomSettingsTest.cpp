// The zoom button's list and what it stores, with a settings file of the
// test's own.

#include "EditorFixture.h"

#include "WidgetTestSupport.h"

#include "assets/SettingKeys.h"

namespace lullora::test
{
namespace
{
// Gives the first ticked item among ids 0 to 5, or -1 when none is ticked. In these tests id 1 is
// 100%, 3 is 150%, 4 is 175% and 5 is 200%.
int tickedZoom (const LulloraSettingsList& list)
{
    for (int i = 0; i < 6; ++i)
        if (list.getItem (i)->selected)
            return i;
    return -1;
}

// The list counts as showing only while it has a parent.
bool isShowing (const BVList& list) { return list.getParentComponent() != nullptr; }

void clickItem (LulloraSettingsList& list, int id)
{
    auto* item = list.getItem (id);
    // The click lands at the item's centre, in its own coordinates.
    Mouse (*item).click (item->getLocalBounds().getCentre().toFloat());
}

void openList (LulloAudioProcessorEditor& window)
{
    // (9, 9) is the centre of the 18 by 18 zoom button.
    Mouse (window.windowZoom.zoomButton).click ({ 9.0f, 9.0f });
    ASSERT_TRUE (isShowing (window.windowZoom.settingsList));
}

float globalScale() { return juce::Desktop::getInstance().getGlobalScaleFactor(); }

TEST_F (EditorTest, AFreshUserSeesTheFullWindowAtOneHundredPercent)
{
    auto& window = openEditor();
    auto& list = window.windowZoom.settingsList;
    EXPECT_EQ (tickedZoom (list), 1);
    EXPECT_FALSE (list.isMinifyTicked());
    EXPECT_EQ (globalScale(), 1.0f);
    EXPECT_EQ (window.getHeight(), 600);
    EXPECT_EQ (window.starCanvas.getParentComponent(), window.content.get());
    // No settings file exists under the test's home until a choice is made.
    EXPECT_FALSE (userConfig().getChildFile ("Application Support/Brumvale/Lullora/Lullora.settings").exists())
        << "nothing is written until the user chooses";

    // The list drops down below the button and the button closes it again.
    openList (window);
    // The list drops just below the button, whose bottom edge is at y 26 (8 plus 18).
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (25, 30, 80, 182));
    Mouse (window.windowZoom.zoomButton).click ({ 9.0f, 9.0f });
    EXPECT_FALSE (isShowing (list));
}

TEST_F (EditorTest, ChoosingAZoomStoresItScalesTheWindowsAndClosesTheList)
{
    auto& window = openEditor();
    auto& list = window.windowZoom.settingsList;
    openList (window);
    clickItem (list, 3);
    // Choosing item 3 stores "150", sets the desktop-wide scale to 1.5, moves the tick to item 3
    // and closes the list.
    EXPECT_EQ (storedValue (settings::zoomKey), "150");
    EXPECT_EQ (globalScale(), 1.5f);
    EXPECT_EQ (tickedZoom (list), 3);
    EXPECT_FALSE (isShowing (list));

    // The ticked choice again changes nothing and leaves the list open.
    openList (window);
    // "75" is stored behind the window's back; since it survives the click below, clicking the
    // ticked item writes nothing.
    storeValue (settings::zoomKey, "75");
    clickItem (list, 3);
    EXPECT_EQ (storedValue (settings::zoomKey), "75");
    EXPECT_TRUE (isShowing (list));
}

TEST_F (EditorTest, MinifyFoldsTheWindowToItsTopStripAndBack)
{
    auto& window = openEditor();
    auto& list = window.windowZoom.settingsList;
    openList (window);
    clickItem (list, LulloraSettingsList::minifyItemId);
    EXPECT_EQ (storedValue (settings::minifiedKey), "1");
    // Minify cuts the height to 260 and removes the star canvas from the window.
    EXPECT_EQ (window.getHeight(), 260);
    EXPECT_EQ (window.starCanvas.getParentComponent(), nullptr);
    EXPECT_TRUE (list.isMinifyTicked());
    EXPECT_EQ (tickedZoom (list), 1) << "the zoom tick stays";
    EXPECT_FALSE (isShowing (list));

    // Notes still strike teeth, but no stars gather on the hidden canvas.
    processBlock ({ juce::MidiMessage::noteOn (1, 50, (juce::uint8) 90) });
    window.timerCallback();
    // Note 50 strikes tooth 19 (50 minus 31) even while minified.
    EXPECT_TRUE (window.musicBox.tooth (19).struck);
    EXPECT_TRUE (window.starCanvas.getStars().empty());

    openList (window);
    clickItem (list, LulloraSettingsList::minifyItemId);
    EXPECT_EQ (storedValue (settings::minifiedKey), "0");
    EXPECT_EQ (window.getHeight(), 600);
    EXPECT_EQ (window.starCanvas.getParentComponent(), window.content.get());
    // Unfolding gives the canvas back its full height of 583.
    EXPECT_EQ (window.starCanvas.getHeight(), 583);
    EXPECT_FALSE (list.isMinifyTicked());
    EXPECT_FALSE (isShowing (list));
}

TEST_F (EditorTest, StoredChoicesAreAppliedWhenTheWindowOpens)
{
    const struct
    {
        const char* zoom;
        const char* minified;
        float scale;
        int ticked;
        bool minify;
    } cases[] = {
        { "250", "0", 2.5f, 1, false }, // accepted, though the list offers no such choice
        { "175", "1", 1.75f, 4, true },
        { "10", "2", 1.0f, 1, false }, // both ignored
        { "abc", "1", 1.0f, 1, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.zoom) + " " + c.minified);
        // The scale is desktop-wide, so it is reset before each case; otherwise the previous
        // case's scale would show through.
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        storeValue (settings::zoomKey, c.zoom);
        storeValue (settings::minifiedKey, c.minified);
        closeEditor();
        // The processor is dropped too, so that the next open builds a fresh processor and window,
        // which read the newly stored values.
        processorInstance.reset();
        auto& window = openEditor();
        EXPECT_EQ (globalScale(), c.scale);
        EXPECT_EQ (tickedZoom (window.windowZoom.settingsList), c.ticked);
        EXPECT_EQ (window.windowZoom.settingsList.isMinifyTicked(), c.minify);
        EXPECT_EQ (window.getHeight(), c.minify ? 260 : 600);
        EXPECT_EQ (window.starCanvas.getParentComponent() == nullptr, c.minify);
    }
}

TEST_F (EditorTest, TwoWindowsShareTheScale)
{
    auto& first = openEditor();
    LulloAudioProcessor otherProcessor;
    // The second window runs on a processor of its own, outside the fixture.
    LulloAudioProcessorEditor second (otherProcessor, testArchive());

    openList (first);
    clickItem (first.windowZoom.settingsList, 5);
    EXPECT_EQ (globalScale(), 2.0f) << "every window of the plug-in";
    // Only the scale is shared between windows; each list's ticks are read when its window is
    // built.
    EXPECT_EQ (tickedZoom (second.windowZoom.settingsList), 1) << "the other list keeps its ticks until it reopens";

    LulloAudioProcessorEditor reopened (otherProcessor, testArchive());
    // A window built after the choice reads the stored 200% and ticks item 5.
    EXPECT_EQ (tickedZoom (reopened.windowZoom.settingsList), 5);
}
} // namespace
} // namespace lullora::test
