/*
 * Turns clicks into a choice between two boxes. boxAt maps a point to a box, and hitTest passes on
 * only clicks that land on one. mouseDown remembers the pressed box, and mouseUp sets the value to
 * that box's index and tells the delegate only when the release lands on the same box. Painting
 * shows only the selected box's picture, at the lit opacity.
 */
#include "widgets/RoomSwitch.h"

#include "widgets/ControlLayout.h"

namespace lullora
{
using namespace RoomSwitchLook;

RoomSwitch::RoomSwitch() : litOpacity (initialLitOpacity) {}

int RoomSwitch::boxAt (int x, int y)
{
    if (x > 0 && y >= smallMinY && y <= smallMaxY && x <= smallMaxX)
        return smallBox;
    if (x >= largeMinX && x <= largeMaxX && y > 0 && y <= largeMaxY)
        return largeBox;
    return noBox;
}

bool RoomSwitch::hitTest (int x, int y) { return boxAt (x, y) != noBox; }

void RoomSwitch::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    pressedBox = boxAt (e.x, e.y);
    if (pressedBox != noBox)
        notifyGestureStarted();
}

void RoomSwitch::mouseUp (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    const int released = boxAt (e.x, e.y);
    if (released == pressedBox && released != noBox)
    {
        value = (float) released;
        if (delegate != nullptr)
            delegate->parameterChanged (this, getParameterIndex(), getValue());
    }
    notifyGestureEnded();
    pressedBox = noBox;
    repaint();
}

void RoomSwitch::paint (juce::Graphics& g)
{
    // mouseUp writes exactly 0 or 1; any value of 0.5 or more counts as the large box.
    const int k = value >= 0.5f ? largeBox : smallBox;
    const auto& picture = boxImages[(size_t) k];
    if (! picture.isValid())
        return;
    const float* box = k == largeBox ? largeBoxArea : smallBoxArea;
    g.setOpacity (litOpacity);
    g.drawImage (picture, juce::Rectangle<float> (box[0], box[1], box[2], box[3]), juce::RectanglePlacement::stretchToFit);
}

void RoomSwitch::setLitOpacity (float opacity)
{
    if (opacity == litOpacity)
        return;
    litOpacity = opacity;
    repaint();
}
} // namespace lullora
