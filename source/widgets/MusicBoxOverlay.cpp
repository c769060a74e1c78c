#include "widgets/MusicBoxOverlay.h"

namespace lullora
{
void MusicBoxOverlay::paint (juce::Graphics& g)
{
    ImageOverlay::paint (g);
    if (secondImage.isValid())
        g.drawImage (secondImage, { (float) engravingsX, (float) engravingsY, (float) secondImage.getWidth() / 2.0f,
                                    (float) secondImage.getHeight() / 2.0f },
                     juce::RectanglePlacement::stretchToFit);
}
} // namespace lullora
