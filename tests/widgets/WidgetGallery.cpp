// lullora-widget-gallery <out.png>: paints every control of the widget library
// at a few values onto one picture at twice the size, to be judged by eye.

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

#include <iostream>
#include <memory>
#include <vector>

using namespace lullora;

namespace
{
constexpr int cellWidth = 150;
constexpr int cellHeight = 190;

// The gallery's window: a caption under each cell, on the editor's blue.
class Gallery : public juce::Component
{
public:
    void add (std::unique_ptr<juce::Component> widget, int column, int row, const juce::String& caption)
    {
        const auto cell = cellAt (column, row);
        widget->setCentrePosition (cell.getCentreX(), cell.getY() + 70);
        addAndMakeVisible (*widget);
        captions.push_back ({ cell.withTrimmedTop (cellHeight - 24), caption });
        widgets.push_back (std::move (widget));
    }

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
        for (const auto& widget : widgets)
            g.drawRect (widget->getBounds()); // each control's bounds, faintly
    }

    std::vector<std::unique_ptr<juce::Component>> widgets;

private:
    std::vector<std::pair<juce::Rectangle<int>, juce::String>> captions;
};

template <typename Control>
std::unique_ptr<Control> control (int width, int height, float value)
{
    auto c = std::make_unique<Control>();
    c->setSize (width, height);
    c->setValue (value);
    return c;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: lullora-widget-gallery <out.png>\n";
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI gui;

    Gallery gallery;
    gallery.setSize (10 + 7 * cellWidth + 10, 10 + 3 * cellHeight + 10);

    const float values[] = { 0.0f, 0.5f, 1.0f };
    for (int i = 0; i < 3; ++i)
    {
        const auto v = juce::String (values[i], 1);
        gallery.add (control<VolumeKnob> (113, 110, values[i]), i, 0, "Volume " + v);
        gallery.add (control<SpaceSlider> (50, 124, values[i]), 3 + i, 0, "Space " + v);
        auto roomMix = control<RoomSlider> (50, 113, values[i]);
        roomMix->capImage = test::faderCapPicture();
        gallery.add (std::move (roomMix), i, 1, "Room Mix " + v);
        gallery.add (control<DampSlider> (40, 113, values[i]), 3 + i, 1, "Damping " + v);
    }

    const auto characters = test::characterPictures();
    const char* const names[] = { "Eternal", "Antique", "Vintage", "Modern" };
    for (int k = 0; k < 2; ++k)
    {
        auto characterSwitch = control<CharacterSwitch> (140, 116, (float) (k * 3) / 3.0f);
        for (size_t p = 0; p < characters.size(); ++p)
            characterSwitch->positionImages[p] = characters[p];
        gallery.add (std::move (characterSwitch), k, 2, juce::String ("Character ") + names[k * 3]);
    }

    const auto boxes = test::roomBoxPictures();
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
    pictured->setSize (40, 40);
    pictured->imageSize = { 32.0f, 32.0f };
    pictured->normalImage = test::faderCapPicture();
    pictured->clickable = false;
    auto* pictureButton = pictured.get();
    gallery.add (std::move (pictured), 4, 2, "");
    pictureButton->setTopLeftPosition (pictureButton->getX(), pictureButton->getY() + 40);

    // The settings drop-down as the editor sets it up, one zoom ticked.
    BVList list;
    BVLabelStyle style;
    style.textColour = juce::Colour (0xFFCCE2F4);
    style.selectedTextColour = juce::Colours::white;
    style.pressedTextColour = juce::Colour (0xFFCCE2F4);
    style.cornerRadius = 0.0f;
    style.font = juce::Font (15.5f);
    const auto tickOff = test::solidPicture (20, 20, juce::Colour (0xFF5A6A7A));
    const auto tickOn = test::solidPicture (20, 20, juce::Colour (0xFFCCE2F4));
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
    list.setBounds (listCell.getX() + 35, listCell.getY() + 20, 80, 7 * 26);
    list.show();

    // The value bubble under the middle Volume knob, faded fully in.
    BVTooltip tooltip;
    tooltip.fillColour = juce::Colour (0xCCFFFFFF);
    tooltip.borderColour = juce::Colour (0xFF696969);
    auto* knob = gallery.widgets[4].get(); // Volume 0.5
    tooltip.showFor (knob, 80, 20, BVTooltip::below, juce::Justification::centred, 0.0f, { 0.0f, 21.0f });
    tooltip.setText ("0.00 dB");
    for (int tick = 0; tick < 15; ++tick)
        tooltip.timerCallback();
    tooltip.stopTimer();

    juce::Image picture (juce::Image::ARGB, gallery.getWidth() * 2, gallery.getHeight() * 2, true);
    {
        juce::Graphics g (picture);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        gallery.paintEntireComponent (g, false);
    }
    list.hide();
    gallery.removeChildComponent (&tooltip);

    juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    out.deleteFile();
    juce::FileOutputStream stream (out);
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (picture, stream))
    {
        std::cerr << "could not write " << argv[1] << "\n";
        return 1;
    }
    std::cout << "wrote " << out.getFullPathName() << " (" << picture.getWidth() << " x " << picture.getHeight()
              << ")\n";
    return 0;
}
