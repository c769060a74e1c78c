/*
 * Tracks a press from mouseDown to mouseUp. A release inside the button reports a click, first to
 * the delegate and then to onClick. paint draws the normal, pressed or disabled image centred at
 * imageSize, dimming it when no matching image exists. Without a normal image it draws a plain
 * rounded plate.
 */
#include "widgets/BVButton.h"

namespace lullora
{
using namespace ButtonLook;

void BVButton::mouseDown (const juce::MouseEvent&)
{
    // A disabled or non-clickable button ignores presses, so pressed is never set.
    if (! isEnabled() || ! clickable)
        return;
    pressed = true;
    repaint();
}

void BVButton::mouseUp (const juce::MouseEvent& e)
{
    if (! isEnabled() || ! clickable)
        return;
    pressed = false;
    // The bounds are inclusive: a release exactly on the right or bottom edge still counts as a
    // click.
    const bool inside = e.x >= 0 && e.x <= getWidth() && e.y >= 0 && e.y <= getHeight();
    if (inside)
    {
        if (delegate != nullptr)
            delegate->buttonClicked (this);
        if (onClick)
            onClick (this);
    }
    repaint();
}

void BVButton::resized() {}

void BVButton::paintDefault (juce::Graphics& g)
{
    g.setColour (juce::Colour (pressed ? defaultPressedPlate : defaultPlate));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), defaultCornerRadius);
    if (drawDefaultCaption)
    {
        g.setColour (juce::Colour (pressed ? defaultPressedCaptionColour : defaultCaptionColour));
        g.drawText ("Button", getLocalBounds(), juce::Justification::centred, true);
    }
}

void BVButton::paint (juce::Graphics& g)
{
    if (! normalImage.isValid())
    {
        paintDefault (g);
        return;
    }
    float opacity = 1.0f;
    if (pressed && ! usePressedImage)
        opacity = pressedOpacity;
    // A non-clickable button without a disabled image shows the normal image dimmed, and this
    // overrides the pressed opacity.
    if (! clickable && ! disabledImage.isValid())
        opacity = disabledOpacity;

    const juce::Image* picture = &normalImage;
    // The disabled image wins over the pressed one.
    if (! clickable && disabledImage.isValid())
        picture = &disabledImage;
    else if (pressed && usePressedImage)
        picture = &pressedImage;
    if (! picture->isValid())
        return;

    g.setOpacity (opacity);
    // The picture is stretched into an imageSize box centred on the button, whatever the picture's
    // own size.
    g.drawImage (*picture,
                 juce::Rectangle<float> ((float) getWidth() / 2.0f - imageSize.x / 2.0f,
                                         (float) getHeight() / 2.0f - imageSize.y / 2.0f, imageSize.x, imageSize.y),
                 juce::RectanglePlacement::stretchToFit);
}
} // namespace lullora
