/*
 * Draws the stretched plate through the base, then the engravings over it at half their pixel
 * size, their top-left corner at (60, 10).
 */
#include "widgets/MusicBoxOverlay.h"

namespace lullora
{
void MusicBoxOverlay::paintOverlay (juce::Graphics& g)
{
    ImageOverlay::paintOverlay (g);
    if (secondImage.isValid())
        g.drawImage (secondImage,
                     { (float) engravingsX, (float) engravingsY, (float) secondImage.getWidth() / 2.0f,
                       (float) secondImage.getHeight() / 2.0f },
                     juce::RectanglePlacement::stretchToFit);
}
} // namespace lullora
