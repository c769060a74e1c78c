// Popup views and lists: where the items go, which releases click an item,
// what the list tells its delegate, and how the backdrop closes it.

#include "TestPictures.h"
#include "WidgetTestSupport.h"
#include "widgets/BVList.h"
#include "widgets/ListItemWithCallback.h"
#include "widgets/ListItemWithIcon.h"

#include <gtest/gtest.h>

namespace lullora::test
{
namespace
{
struct ListRecorder : BVList::Delegate
{
    // Records the item's `id`. Here the id matches the item's position in the list (see the check
    // that item 3 has id 3), not the constructor's last argument.
    void listItemSelected (BVList*, BVListItem* item) override { selected.push_back (item->id); }
    void listClosed (BVList*) override { ++closed; }
    std::vector<int> selected;
    int closed = 0;
};

// An appearance with no icon and a default style.
BVListItem::Appearance plainAppearance() { return { juce::Image(), BVLabelStyle() }; }

class ListFixture : public ::testing::Test
{
protected:
    ListFixture()
    {
        window.setSize (400, 300);
        window.setVisible (true);
        // Shown lists and their backdrop are placed in `window`. `usePlate` turns the backdrop on
        // for every test unless a test switches it off.
        list.host = &window;
        list.listDelegate = &recorder;
        list.usePlate = true;
    }

    void addItems (int count)
    {
        for (int i = 0; i < count; ++i)
            list.addItem (new ListItemWithIcon ("Item " + juce::String (i), plainAppearance(), 1));
    }

    // Declared before `list`, so the host outlives the list during destruction.
    juce::Component window;
    BVList list;
    ListRecorder recorder;
};
} // namespace

TEST_F (ListFixture, oneColumnStacksFullWidthRows)
{
    list.itemHeight = 26.0f;
    addItems (7);
    list.setBounds (25, 30, 80, 182);
    // Item bounds are relative to the item panel, so the list's own offset of (25, 30) does not
    // appear in them. Rows are stacked at 26 x i.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (list.getItem (i)->getBounds(), juce::Rectangle<int> (0, 26 * i, 80, 26)) << i;
    EXPECT_EQ (list.getItem (3)->id, 3);
}

TEST_F (ListFixture, threeColumnsWrapIntoRows)
{
    list.columns = 3;
    list.columnGap = 5.0f;
    list.rowGap = 2.0f;
    // Column width is (100 - 2 x 5) / 3 = 30, giving x = 0, 35 and 70. Height 20.7 becomes 20, so
    // the second row starts at 20 + 2 = 22.
    list.itemHeight = 20.7f; // its whole part counts
    addItems (5);
    list.setBounds (0, 0, 100, 60);
    const juce::Rectangle<int> expected[] = {
        { 0, 0, 30, 20 }, { 35, 0, 30, 20 }, { 70, 0, 30, 20 }, { 0, 22, 30, 20 }, { 35, 22, 30, 20 }
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (list.getItem (i)->getBounds(), expected[i]) << i;
}

TEST_F (ListFixture, theFrameInsetsTheItemsByItsWholePixels)
{
    addItems (1);
    // A frame of 5.9 insets by 5 whole pixels on each side, so the item is 90 wide. A frame of 0
    // gives no inset.
    for (const auto& [frame, inset] : { std::pair { 5.9f, 5 }, std::pair { 0.0f, 0 } })
    {
        list.frameSize = frame;
        list.setBounds (0, 0, 100, 60);
        // Called explicitly because the second setBounds repeats the same bounds, and JUCE calls
        // `resized()` only when the bounds change.
        list.resized();
        EXPECT_EQ (list.itemPanel.getBounds(), juce::Rectangle<int> (0, 0, 100, 60).reduced (inset)) << frame;
        EXPECT_EQ (list.getItem (0)->getWidth(), 100 - 2 * inset) << frame;
    }
}

TEST_F (ListFixture, anItemClicksOnlyOnReleasesInsideItsHalfOpenBounds)
{
    list.itemHeight = 20.0f;
    addItems (2);
    list.setBounds (0, 0, 80, 40);
    auto& item = *list.getItem (1);
    struct Case
    {
        float x, y;
        bool clicks;
    };
    // The coordinates are in item 1's space (80 x 20). (79, 19) is the last inside point, and x =
    // 80 or y = 20 is outside. This differs from BVButton, whose right and bottom edges still
    // click.
    const Case cases[] = { { 0, 0, true },    { 79, 19, true },  { 80, 10, false },
                           { 40, 20, false }, { -1, 10, false }, { 40, -1, false } };
    for (const auto& c : cases)
    {
        // Item 0 is reselected before each case, and the recorder is cleared afterwards, so only
        // the release under test is recorded.
        list.selectItem (0);
        recorder.selected.clear();
        Mouse mouse (item);
        mouse.press ({ 40.0f, 10.0f });
        EXPECT_TRUE (item.isPressed());
        mouse.release ({ c.x, c.y });
        EXPECT_FALSE (item.isPressed());
        EXPECT_EQ (recorder.selected, c.clicks ? std::vector<int> { 1 } : std::vector<int> {}) << c.x << ", " << c.y;
        EXPECT_EQ (item.selected, c.clicks);
        // A click moves the selection from item 0 to item 1.
        EXPECT_EQ (list.getItem (0)->selected, ! c.clicks);
    }
}

TEST_F (ListFixture, aClickOnTheSelectedItemOrAfterThePanelMovedIsNoClick)
{
    addItems (2);
    list.setBounds (0, 0, 80, 40);
    list.selectItem (1);
    Mouse mouse (*list.getItem (1));
    mouse.click ({ 10.0f, 10.0f });
    // A click on the item that is already selected tells the delegate nothing.
    EXPECT_TRUE (recorder.selected.empty());

    Mouse other (*list.getItem (0));
    other.press ({ 10.0f, 10.0f });
    // The panel moves 2 px between press and release, and that cancels the click.
    list.itemPanel.setTopLeftPosition (list.itemPanel.getX(), list.itemPanel.getY() + 2); // scrolled meanwhile
    other.release ({ 10.0f, 10.0f });
    EXPECT_TRUE (recorder.selected.empty());

    other.press ({ 10.0f, 10.0f });
    // For this press the panel has moved only 1 px, and the test expects that to still count as a
    // click.
    list.itemPanel.setTopLeftPosition (list.itemPanel.getX(), list.itemPanel.getY() - 1);
    other.release ({ 10.0f, 10.0f });
    EXPECT_EQ (recorder.selected, std::vector<int> { 0 });
}

TEST_F (ListFixture, aCallbackItemRunsItsCallbackWhenClickedWhileSelected)
{
    // It is the only item, so its id is 0.
    auto* item = new ListItemWithCallback ("Minify", plainAppearance(), 2);
    int callbacks = 0;
    item->callback = [&] { ++callbacks; };
    list.addItem (item);
    list.setBounds (0, 0, 80, 20);
    Mouse mouse (*item);

    mouse.click ({ 10.0f, 10.0f }); // selects it through the list
    EXPECT_EQ (recorder.selected, std::vector<int> { 0 });
    EXPECT_EQ (callbacks, 0);
    // On the second click the item is already selected, so the callback runs and no new selection
    // is reported.
    mouse.click ({ 10.0f, 10.0f }); // already selected: the callback instead
    EXPECT_EQ (recorder.selected, std::vector<int> { 0 });
    EXPECT_EQ (callbacks, 1);
    mouse.press ({ 10.0f, 10.0f });
    mouse.release ({ 80.0f, 10.0f }); // outside: neither
    EXPECT_EQ (callbacks, 1);
}

TEST_F (ListFixture, showingPutsTheBackdropOverTheHostAndTheListOverIt)
{
    juce::Component underneath;
    underneath.setBounds (0, 0, 400, 300);
    window.addAndMakeVisible (underneath);
    addItems (2);
    list.setBounds (25, 30, 80, 40);
    list.show();
    // Children in order: `underneath` at 0, then the backdrop plate, then the list on top.
    ASSERT_EQ (window.getNumChildComponents(), 3);
    EXPECT_EQ (window.getChildComponent (1), &list.plate);
    EXPECT_EQ (window.getChildComponent (2), &list);
    EXPECT_EQ (list.plate.getBounds(), window.getLocalBounds());
    // The plate fills the window, so points away from the list hit the plate.
    EXPECT_EQ (window.getComponentAt (300, 200), &list.plate);

    // A click on the backdrop closes the list, and only that.
    Mouse (list.plate).click ({ 300.0f, 200.0f });
    // The backdrop click closes the list once, and the list and plate both leave the window.
    EXPECT_EQ (recorder.closed, 1);
    EXPECT_EQ (list.getParentComponent(), nullptr);
    EXPECT_EQ (list.plate.getParentComponent(), nullptr);
    EXPECT_EQ (window.getComponentAt (300, 200), &underneath);

    // Hiding a list that is not showing still tells the delegate.
    list.hide();
    // The list was already hidden, so the count rises from 1 to 2.
    EXPECT_EQ (recorder.closed, 2);

    // Without the backdrop the rest of the host stays clickable.
    list.usePlate = false;
    list.show();
    // No plate is added, so `underneath` still receives clicks away from the list.
    EXPECT_EQ (list.plate.getParentComponent(), nullptr);
    EXPECT_EQ (window.getComponentAt (300, 200), &underneath);
    list.hide();
}

TEST_F (ListFixture, aClearBackdropDrawsNothingButStillTakesTheClicks)
{
    list.setBounds (25, 30, 80, 40);
    list.show();
    // By default the backdrop is drawn in 0x7F000000.
    EXPECT_LE (channelDistance (pixelAt (paintComponent (list.plate), 300, 200), juce::Colour (0x7F000000)), 1);

    list.hide();
    list.plate.colour = juce::Colour (0x00000000); // as the settings list sets it
    list.show();
    // With the colour set to fully transparent, nothing is painted, but the plate still wins
    // hit-testing and closes the list.
    EXPECT_EQ (alphaAt (paintComponent (list.plate), 300, 200), 0);
    EXPECT_EQ (window.getComponentAt (300, 200), &list.plate);
    Mouse (list.plate).click ({ 300.0f, 200.0f });
    EXPECT_EQ (list.getParentComponent(), nullptr);
    // One close from the `hide()` above and one from this click.
    EXPECT_EQ (recorder.closed, 2);
}

TEST_F (ListFixture, aButtonWhoseDelegateIsTheListOpensIt)
{
    BVButton button;
    button.setBounds (0, 0, 18, 18);
    button.delegate = &list;
    list.setBounds (25, 30, 80, 40);
    // With the list as the button's delegate, a click shows the list in its host window.
    Mouse (button).click ({ 5.0f, 5.0f });
    EXPECT_EQ (list.getParentComponent(), &window);
    list.hide();
}

TEST_F (ListFixture, theFramePiecesSurroundThePanel)
{
    list.useFrameImages = true;
    list.frameSize = 10.0f;
    list.panelColour = juce::Colour (0xFF202020);
    const juce::Colour colours[] = { juce::Colours::red,    juce::Colours::green, juce::Colours::blue,
                                     juce::Colours::yellow, juce::Colours::cyan,  juce::Colours::magenta,
                                     juce::Colours::orange, juce::Colours::purple };
    // Indexed by frame piece. By the expected table, pieces 0 to 6 go to the top, left, right and
    // bottom edges, then the top-left, top-right and bottom-left corners.
    for (int piece = 0; piece < BVPopupView::numFramePieces; ++piece)
        list.frameImages[(size_t) piece] = solidPicture (8, 8, colours[piece]);
    list.frameImages[BVPopupView::bottomRight] = {}; // a missing piece shows the fill colour
    // The white fill shows at the emptied bottom-right corner. The panel colour shows at the
    // centre (50, 30).
    list.background.fillColour = juce::Colours::white;
    list.setBounds (0, 0, 100, 60);
    list.show();

    const auto image = paintComponent (list);
    struct Case
    {
        int x, y;
        juce::Colour colour;
    };
    const Case cases[] = {
        { 50, 5, juce::Colours::red },     { 5, 30, juce::Colours::green },  { 95, 30, juce::Colours::blue },
        { 50, 55, juce::Colours::yellow }, { 5, 5, juce::Colours::cyan },    { 95, 5, juce::Colours::magenta },
        { 5, 55, juce::Colours::orange },  { 95, 55, juce::Colours::white }, { 50, 30, juce::Colour (0xFF202020) },
    };
    for (const auto& c : cases)
        EXPECT_LE (channelDistance (pixelAt (image, c.x, c.y), c.colour), 2) << c.x << ", " << c.y;
    list.hide();
}

TEST (ListItemDrawing, stateColoursTextInsetAndIconSide)
{
    BVLabelStyle style;
    style.backgroundColour = juce::Colour (0xFF000010);
    style.pressedBackgroundColour = juce::Colour (0xFF000020);
    style.selectedBackgroundColour = juce::Colour (0xFF000030);
    style.textColour = juce::Colours::white;
    style.cornerRadius = 0.0f;
    // The red icon's green channel is 0, so only white text pixels are above 0x80 in green.
    style.position = BVLabelStyle::left; // text starts at its box's left
    BVListItem::Appearance appearance (solidPicture (20, 20, juce::Colours::red), style);
    appearance.iconPosition = BVListItem::iconAtLeft;
    appearance.iconMargin = 8.0f;
    BVListItem item ("WWWW", appearance, 1);
    item.setBounds (0, 0, 120, 26);

    auto image = paintComponent (item);
    // The point (100, 1) is away from both the icon and the text, so it shows the plain
    // background.
    EXPECT_LE (channelDistance (pixelAt (image, 100, 1), style.backgroundColour), 1);
    EXPECT_LE (channelDistance (pixelAt (image, 12, 13), juce::Colours::red), 1); // icon at 8..18
    EXPECT_LE (channelDistance (pixelAt (image, 7, 13), style.backgroundColour), 1);
    // The text starts after the icon and its margin.
    const auto firstTextColumn = [] (const juce::Image& painted) {
        // Scans column by column, so the first x holding text is returned, or -1 when there is
        // none.
        for (int x = 0; x < painted.getWidth(); ++x)
            for (int y = 0; y < painted.getHeight(); ++y)
                if (pixelAt (painted, x, y).getGreen() > 0x80)
                    return x;
        return -1;
    };
    // The icon runs from 8 to 18, so the text must start at 18 or a few pixels after.
    EXPECT_GE (firstTextColumn (image), 18);
    EXPECT_LE (firstTextColumn (image), 22);

    item.selected = true;
    // Selection changes only the background colour.
    EXPECT_LE (channelDistance (pixelAt (paintComponent (item), 100, 1), style.selectedBackgroundColour), 1);

    item.selected = false;
    item.iconPosition = BVListItem::iconAtRight;
    image = paintComponent (item);
    // With the icon on the right it sits around x = 108, and the text starts at the left edge.
    EXPECT_LE (channelDistance (pixelAt (image, 120 - 12, 13), juce::Colours::red), 1);
    EXPECT_LE (firstTextColumn (image), 2);

    // Without a valid icon nothing is drawn for it and the text is not inset.
    item.icon = {};
    // An empty image is not a valid icon, so `getIcon()` returns null.
    EXPECT_EQ (item.getIcon(), nullptr);
    item.iconPosition = BVListItem::iconAtLeft;
    // Even with `iconAtLeft`, the text then starts at the left edge.
    EXPECT_LE (firstTextColumn (paintComponent (item)), 2);
}

} // namespace lullora::test
