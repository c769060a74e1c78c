/*
 * Paints the Space fader as a white dot that moves down the slot as the value falls, with a glow
 * around it that widens with the value.
 */
#include "widgets/SpaceSlider.h"

#include "widgets/ControlLayout.h"

namespace lullora
{
using namespace FaderLook;

void SpaceSlider::paintDot (juce::Graphics& g, float x, float y)
{
    g.setColour (juce::Colours::white);
    g.fillEllipse (juce::Rectangle<float> (dotDiameter, dotDiameter).withCentre ({ x, y }));
}

void SpaceSlider::paint (juce::Graphics& g)
{
    const float x = (float) getWidth() / 2.0f;
    const float y = (1.0f - value) * ((float) getHeight() - spaceTravelLoss) + spaceTop;
    paintDot (g, x, y);
    // At zero no glow is drawn, not even one of the base radius.
    if (value > 0.0f)
    {
        g.setColour (juce::Colour (glowColour));
        const float r = glowRadiusPerValue * value + glowBaseRadius;
        g.fillEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre ({ x, y }));
    }
}
} // namespace lullora
