/*
 * Draws only the centred dot: value 0 sits 15 px above the bottom, value 1 at y = 15.
 */
#include "widgets/DampSlider.h"

#include "widgets/ControlLayout.h"

namespace lullora
{
void DampSlider::paint (juce::Graphics& g)
{
    const float y = (1.0f - value) * ((float) getHeight() - FaderLook::dampTravelLoss) + FaderLook::dampTop;
    paintDot (g, (float) getWidth() / 2.0f, y);
}
} // namespace lullora
