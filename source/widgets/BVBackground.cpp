/*
 * Composes the window's static artwork. render makes a fresh image at twice the window size and
 * paints the fill, the base picture and the delegate's decoration into it. It then walks the
 * component tree so each visible background element paints onto the same image. paint hands that
 * image to screenCopy together with drawRendered as the way to draw it. Until render has run,
 * paint draws nothing.
 */
#include "widgets/BVBackground.h"

#include "widgets/BVBackgroundElement.h"
#include "widgets/BVBackgroundLayer.h"

namespace lullora
{
void BVBackground::render (juce::Component& root, float width, float height)
{
    // The cached copy and the pointer are dropped before the old image is freed, so no paint can
    // reach it.
    screenCopy.clear();
    renderedImage = nullptr;
    rendered.reset();
    // Twice the window size: a 400 x 300 window gives an 800 x 600 image.
    rendered = std::make_unique<BVDynamicImage> ((int) (2.0f * width), (int) (2.0f * height));
    auto& image = rendered->getImage();
    if (image.isValid())
    {
        {
            // This Graphics must close before paintElements, where each element opens its own
            // Graphics on the same image.
            juce::Graphics g (image);
            g.fillAll (fillColour);
            if (baseImage.isValid())
                g.drawImageTransformed (
                    baseImage, juce::AffineTransform::scale ((float) image.getWidth() / (float) baseImage.getWidth(),
                                                             (float) image.getHeight() / (float) baseImage.getHeight()));
            if (delegate != nullptr)
            {
                // The saved state keeps the 2x scale from outliving the delegate's painting.
                juce::Graphics::ScopedSaveState state (g);
                g.addTransform (juce::AffineTransform::scale (2.0f));
                delegate->paintBackground (g, width, height);
            }
        }
        paintElements (root, {});
        rendered->reacquireBitmap();
    }
    // Set even when the image is invalid; paint and drawRendered both check validity before
    // drawing.
    renderedImage = &image;
}

void BVBackground::paintElements (juce::Component& parent, juce::Point<int> offset)
{
    const auto children = parent.getChildren(); // a copy: painting must not disturb the walk
    for (auto* child : children)
    {
        // origin is the doubled position within the root. A child at (10, 20) inside a panel at
        // (100, 50) paints at (220, 140).
        if (auto* element = dynamic_cast<BVBackgroundElement*> (child); element != nullptr && child->isVisible())
            element->paintOnBackground (*child, *rendered,
                                        { 2.0f * (float) (child->getX() + offset.x),
                                          2.0f * (float) (child->getY() + offset.y) });
        // An element's own children are still walked, unless it is a layer. An invisible child
        // hides its whole subtree.
        if (dynamic_cast<BVBackgroundLayer*> (child) != nullptr)
            continue; // a window of its own renders itself
        if (child->isVisible())
            paintElements (*child, offset + child->getPosition());
    }
}

void BVBackground::paint (juce::Graphics& g, int width, int height)
{
    if (renderedImage == nullptr || ! renderedImage->isValid())
        return;
    screenCopy.paint (g, width, height, *renderedImage,
                      [&] (juce::Graphics& keeper) { drawRendered (keeper, width, height); });
}

void BVBackground::drawRendered (juce::Graphics& g, int width, int height) const
{
    if (renderedImage == nullptr || ! renderedImage->isValid())
        return;
    const auto& image = *renderedImage;
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) width / (float) image.getWidth(),
                                                                 (float) height / (float) image.getHeight()));
}
} // namespace lullora
