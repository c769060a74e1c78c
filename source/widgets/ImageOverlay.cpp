/*
 * Paints the picture itself unless a window composes it in; paintPicture reaches the same drawing
 * either way.
 */
#include "widgets/ImageOverlay.h"

namespace lullora
{
void ImageOverlay::paint (juce::Graphics& g)
{
    if (! composedIntoWindow)
        paintOverlay (g);
}

void ImageOverlay::paintOverlay (juce::Graphics& g)
{
    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
} // namespace lullora
