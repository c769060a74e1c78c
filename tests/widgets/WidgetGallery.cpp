// lullora-widget-gallery <out.png> [artwork-folder]: paints every control of
// the widget library at a few values onto one picture at twice the size, to be
// judged by eye. With the window's artwork folder, the controls wear the real
// pictures, and a strip of the window shows them in place over its background.

#include "TestPictures.h"
#include "widgets/BVButton.h"
#include "widgets/BVList.h"
#include "widgets/BVTooltip.h"
#include "widgets/CharacterSwitch.h"
#include "widgets/DampSlider.h"
#include "widgets/ListItemWithCallback.h"
#include "widgets/ListItemWithIcon.h"
#include "widgets/RoomSlider.h"
#include "widgets/RoomSwitch.h"
#include "widgets/SpaceSlider.h"
#include "widgets/VolumeKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <iostream>
#include <memory>
#include <vector>

namespace lullora
{
namespace
{
// Each cell holds one control centred 70 pixels below its top, with a caption in its bottom 24
// pixels.
constexpr int cellWidth = 150;
constexpr int cellHeight = 190;

// The gallery's window: a caption under each cell, on the editor's blue.
class Gallery : public juce::Component
{
public:
    // Takes ownership of the widget and keeps it in widgets in the order it was added, which main
    // relies on when it picks a control by index.
    void add (std::unique_ptr<juce::Component> widget, int column, int row, const juce::String& caption)
    {
        const auto cell = cellAt (column, row);
        widget->setCentrePosition (cell.getCentreX(), cell.getY() + 70);
        addAndMakeVisible (*widget);
        captions.push_back ({ cell.withTrimmedTop (cellHeight - 24), caption });
        widgets.push_back (std::move (widget));
    }

    // Cells start 10 pixels in, so column 2, row 1 is the rectangle (310, 200, 150, 190).
    static juce::Rectangle<int> cellAt (int column, int row)
    {
        return { 10 + column * cellWidth, 10 + row * cellHeight, cellWidth, cellHeight };
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF004488));
        g.setFont (13.0f);
        g.setColour (juce::Colour (0xFFCCE2F4));
        for (const auto& [area, text] : captions)
            g.drawText (text, area, juce::Justification::centred);
        g.setColour (juce::Colour (0x30FFFFFF));
        // The outlines are drawn in the parent's paint, under the controls that paint after it, so
        // they show each control's size.
        for (const auto& widget : widgets)
            g.drawRect (widget->getBounds()); // each control's bounds, faintly
    }

    std::vector<std::unique_ptr<juce::Component>> widgets;

private:
    std::vector<std::pair<juce::Rectangle<int>, juce::String>> captions;
};

// The pictures the controls are given: the artwork's where the folder has
// them, the tests' stand-ins otherwise.
struct Pictures
{
    explicit Pictures (const juce::File& artworkFolder) : folder (artworkFolder)
    {
        const auto standIns = test::characterPictures();
        const char* const positions[] = { "eternal", "antique", "vintage", "modern" };
        for (size_t k = 0; k < character.size(); ++k)
            character[k] = load (juce::String ("lu_btn_character_") + positions[k] + ".png", standIns[k]);
        const auto boxStandIns = test::roomBoxPictures();
        boxes = { load ("lu_btn_smallbox_active.png", boxStandIns[0]), load ("lu_btn_bigbox_active.png", boxStandIns[1]) };
        faderCap = load ("lu_btn_level_fadercap.png", test::faderCapPicture());
        zoom = load ("lu_btn_zoom.png", test::solidPicture (32, 32, juce::Colours::lightgrey));
        tickOff = load ("checkbox_off.png", test::solidPicture (20, 20, juce::Colour (0xFF5A6A7A)));
        tickOn = load ("checkbox_on.png", test::solidPicture (20, 20, juce::Colour (0xFFCCE2F4)));
        windowBase = load ("lu_bg_fondNEW.png", {});
        brushedMetal = load ("lu_bg_brus_overlay.png", {});
        combPlate = load ("lu_bg_rundad_metalcomb.png", {});
        engravings = load ("lu_bg_logo_labels_tracks.png", {});
    }

    juce::Image load (const juce::String& name, const juce::Image& standIn)
    {
        const auto file = folder.getChildFile (name);
        if (folder != juce::File() && file.existsAsFile())
            if (auto image = juce::ImageFileFormat::loadFrom (file); image.isValid())
                return image;
        return standIn;
    }

    juce::File folder;
    std::array<juce::Image, 4> character;
    std::array<juce::Image, 2> boxes;
    juce::Image faderCap, zoom, tickOff, tickOn;
    juce::Image windowBase, brushedMetal, combPlate, engravings;
};

// The top of the window as the editor lays it out: its background pictures
// (drawn at half their pixel size) and the six controls at their places.
class WindowStrip : public juce::Component
{
public:
    // 880 wide and 150 tall, the height main reserves below the three rows of cells.
    explicit WindowStrip (const Pictures& p) : pictures (p) { setSize (880, 150); }

    // Layers go base, comb plate, engravings, then brushed metal over all; the base and the metal
    // are stretched to 880 x 600, so only their top 150 pixels fall inside the strip.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF004488));
        const auto stretched = [&] (const juce::Image& image, juce::Rectangle<float> area) {
            if (image.isValid())
                g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
        };
        stretched (pictures.windowBase, { 0.0f, 0.0f, 880.0f, 600.0f });
        stretched (pictures.combPlate, { 0.0f, 0.0f, 880.0f, 210.0f });
        if (pictures.engravings.isValid())
            g.drawImageTransformed (pictures.engravings, juce::AffineTransform::scale (0.5f).translated (60.0f, 10.0f));
        stretched (pictures.brushedMetal, { 0.0f, 0.0f, 880.0f, 600.0f });
    }

    const Pictures& pictures;
};

// Builds a control of the given size and value, for any type that offers setSize and setValue.
template <typename Control>
std::unique_ptr<Control> control (int width, int height, float value)
{
    auto c = std::make_unique<Control>();
    c->setSize (width, height);
    c->setValue (value);
    return c;
}
} // namespace
} // namespace lullora

int main (int argc, char** argv)
{
    using namespace lullora;

    // Exits with 2 on bad usage, with 1 when the picture cannot be written, and with 0 otherwise.
    if (argc != 2 && argc != 3)
    {
        std::cerr << "usage: lullora-widget-gallery <out.png> [artwork-folder]\n";
        return 2;
    }
    // Keeps JUCE's GUI side initialised for the whole of main, through painting and writing the
    // picture.
    juce::ScopedJuceInitialiser_GUI gui;
    const auto here = juce::File::getCurrentWorkingDirectory();
    const Pictures pictures (argc == 3 ? here.getChildFile (argv[2]) : juce::File());

    Gallery gallery;
    // Seven columns and three rows of cells, plus the 150-pixel strip and 10-pixel margins, give
    // 1070 x 750, painted at 2140 x 1500.
    gallery.setSize (10 + 7 * cellWidth + 10, 10 + 3 * cellHeight + 10 + 150 + 10);

    const float values[] = { 0.0f, 0.5f, 1.0f };
    // Each value fills one column of each group: Volume (row 0) and Room Mix (row 1) in columns 0
    // to 2, Space and Damping in columns 3 to 5.
    for (int i = 0; i < 3; ++i)
    {
        const auto v = juce::String (values[i], 1);
        gallery.add (control<VolumeKnob> (113, 110, values[i]), i, 0, "Volume " + v);
        gallery.add (control<SpaceSlider> (50, 124, values[i]), 3 + i, 0, "Space " + v);
        auto roomMix = control<RoomSlider> (50, 113, values[i]);
        roomMix->capImage = pictures.faderCap;
        gallery.add (std::move (roomMix), i, 1, "Room Mix " + v);
        gallery.add (control<DampSlider> (40, 113, values[i]), 3 + i, 1, "Damping " + v);
    }

    const auto& characters = pictures.character;
    const char* const names[] = { "Eternal", "Antique", "Vintage", "Modern" };
    for (int k = 0; k < 2; ++k)
    {
        // k * 3 / 3 is just k, so the two switches sit at positions 0 and 3, captioned by names[0]
        // and names[3].
        auto characterSwitch = control<CharacterSwitch> (140, 116, (float) (k * 3) / 3.0f);
        for (size_t p = 0; p < characters.size(); ++p)
            characterSwitch->positionImages[p] = characters[p];
        gallery.add (std::move (characterSwitch), k, 2, juce::String ("Character ") + names[k * 3]);
    }

    const auto& boxes = pictures.boxes;
    for (int k = 0; k < 2; ++k)
    {
        auto roomSwitch = control<RoomSwitch> (97, 96, (float) k);
        roomSwitch->boxImages = boxes;
        roomSwitch->setLitOpacity (k == 0 ? 0.2f : 0.5f);
        gallery.add (std::move (roomSwitch), 2 + k, 2, k == 0 ? "Room small, lit 0.2" : "Room large, lit 0.5");
    }

    // Buttons: the default look and a picture button, unclickable.
    auto plain = std::make_unique<BVButton>();
    plain->setSize (80, 24);
    gallery.add (std::move (plain), 4, 2, "Button, no picture");
    auto pictured = std::make_unique<BVButton>();
    pictured->setSize (18, 18); // as the window's zoom button
    pictured->imageSize = { 16.0f, 16.0f };
    pictured->normalImage = pictures.zoom;
    pictured->clickable = false;
    // A raw pointer taken before ownership moves into the gallery, which holds the button for as
    // long as main needs it.
    auto* pictureButton = pictured.get();
    gallery.add (std::move (pictured), 4, 2, "");
    // add centred both buttons in the same cell; this moves the picture button 40 pixels down,
    // below the plain one, and its caption is empty, so the cell shows only one caption.
    pictureButton->setTopLeftPosition (pictureButton->getX(), pictureButton->getY() + 40);

    // The settings drop-down as the editor sets it up, one zoom ticked.
    BVList list;
    BVLabelStyle style;
    style.textColour = juce::Colour (0xFFCCE2F4);
    style.selectedTextColour = juce::Colours::white;
    style.pressedTextColour = juce::Colour (0xFFCCE2F4);
    style.cornerRadius = 0.0f;
    style.font = juce::Font (15.5f);
    const auto& tickOff = pictures.tickOff;
    const auto& tickOn = pictures.tickOn;
    // Every item starts with the unticked icon; only item 1, the 100% entry, is given the ticked
    // one below.
    BVListItem::Appearance appearance (tickOff, style);
    appearance.iconPosition = BVListItem::iconAtLeft;
    appearance.iconMargin = 8.0f;
    for (const char* zoom : { "75%", "100%", "125%", "150%", "175%", "200%" })
        list.addItem (new ListItemWithIcon (zoom, appearance, 1));
    list.addItem (new ListItemWithCallback ("Minify", appearance, 2));
    list.selectItem (1);
    list.getItem (1)->icon = tickOn;
    list.host = &gallery;
    list.usePlate = false;
    list.panelColour = juce::Colour (0xFF202020);
    list.background.fillColour = juce::Colour (0x00000000);
    list.itemHeight = 26.0f;
    const auto listCell = Gallery::cellAt (6, 0);
    // 80 wide and seven 26-pixel items, 182, tall, placed in the top cell of column 6.
    list.setBounds (listCell.getX() + 35, listCell.getY() + 20, 80, 7 * 26);
    list.show();

    // The value bubble under the middle Volume knob, faded fully in.
    BVTooltip tooltip;
    tooltip.fillColour = juce::Colour (0xCCFFFFFF);
    tooltip.borderColour = juce::Colour (0xFF696969);
    // Volume knobs are added at indices 0, 4 and 8, since each loop pass adds four controls, so
    // index 4 is the one at 0.5.
    auto* knob = gallery.widgets[4].get(); // Volume 0.5
    tooltip.showFor (knob, 80, 20, BVTooltip::below, juce::Justification::centred, 0.0f, { 0.0f, 21.0f });
    tooltip.setText ("0.00 dB");
    // Fifteen ticks by hand: per the tooltip tests, ten bring full opacity, so the bubble is
    // painted fully in; the timer is then stopped so it ticks no further.
    for (int tick = 0; tick < 15; ++tick)
        tooltip.timerCallback();
    tooltip.stopTimer();

    // The window's top strip with the controls in place, at the editor's bounds.
    WindowStrip strip (pictures);
    strip.setTopLeftPosition (10, 10 + 3 * cellHeight);
    gallery.addAndMakeVisible (strip);
    auto characterSwitch = control<CharacterSwitch> (140, 116, 2.0f / 3.0f);
    for (size_t p = 0; p < characters.size(); ++p)
        characterSwitch->positionImages[p] = characters[p];
    auto roomSwitch = control<RoomSwitch> (97, 96, 1.0f);
    roomSwitch->boxImages = boxes;
    // 0.2 + 0.3 * 0.4 = 0.32, the 0.4 matching the Room Mix fader placed beside it.
    roomSwitch->setLitOpacity (0.2f + 0.3f * 0.4f);
    auto roomMix = control<RoomSlider> (50, 113, 0.4f);
    roomMix->capImage = pictures.faderCap;
    auto space = control<SpaceSlider> (50, 124, 0.3f);
    auto damping = control<DampSlider> (40, 113, 0.6f);
    auto volume = control<VolumeKnob> (113, 110, 0.5f);
    const std::pair<juce::Component*, juce::Rectangle<int>> placed[] = {
        { characterSwitch.get(), { 357, 11, 140, 116 } }, { roomSwitch.get(), { 510, 20, 97, 96 } },
        { roomMix.get(), { 608, 5, 50, 113 } },           { space.get(), { 658, -6, 50, 124 } },
        { damping.get(), { 708, 5, 40, 113 } },           { volume.get(), { 748, 13, 113, 110 } },
    };
    for (const auto& [widget, bounds] : placed)
    {
        widget->setBounds (bounds);
        strip.addAndMakeVisible (widget);
    }

    // Cleared to transparent at twice the gallery's size; the scale-2 transform lets the gallery
    // paint in its own coordinates, and the inner block ends the Graphics before the image is
    // written.
    juce::Image picture (juce::Image::ARGB, gallery.getWidth() * 2, gallery.getHeight() * 2, true);
    {
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        gallery.paintEntireComponent (g, false);
    }
    // Takes the list, the bubble and the placed controls back out of the component tree before
    // main's locals are destroyed.
    list.hide();
    gallery.removeChildComponent (&tooltip);
    strip.removeAllChildren();

    juce::File out (here.getChildFile (argv[1]));
    // Deleted first, since a FileOutputStream on an existing file writes from its end and would
    // leave the old bytes in front.
    out.deleteFile();
    juce::FileOutputStream stream (out);
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (picture, stream))
    {
        std::cerr << "could not write " << argv[1] << "\n";
        return 1;
    }
    std::cout << "wrote " << out.getFullPathName() << " (" << picture.getWidth() << " x " << picture.getHeight() << ")\n";
    return 0;
}
