/*
 * Paints the fader as its cap picture alone, placed by the value; nothing is drawn until a valid
 * cap picture is set.
 */
#include "widgets/RoomSlider.h"

#include "widgets/ControlLayout.h"

namespace lullora
{
void RoomSlider::paint (juce::Graphics& g)
{
    if (! capImage.isValid())
        return;
    // Pictures hold twice their drawn size.
    const float drawnHeight = (float) capImage.getHeight() / 2.0f;
    // Value 1 puts the cap's top at capMargin; value 0 leaves capMargin below its drawn bottom.
    const float y = (1.0f - value) * ((float) getHeight() - drawnHeight - 2 * FaderLook::capMargin) + FaderLook::capMargin;
    g.drawImageTransformed (capImage, juce::AffineTransform::scale (0.5f).translated (FaderLook::capX, y));
}
} // namespace lullora
