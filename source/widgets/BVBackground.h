#pragma once

// A window's static artwork composed once into an image twice the window's
// size: a fill, a base picture, the owner's own decoration and the plates and
// captions of the controls in it. Rebuilt on resize; each paint draws it back
// at half size, so it stays sharp on high-density screens.

#include "widgets/BVDynamicImage.h"
#include "widgets/ScreenImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace lullora
{
class BVBackground
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // g is already scaled by 2: paint in window coordinates.
        virtual void paintBackground (juce::Graphics& g, float width, float height) = 0;
    };

    void render (juce::Component& root, float width, float height);
    void paint (juce::Graphics& g, int width, int height);
    // The rendered image drawn into (0, 0, width, height) afresh, for an owner
    // that keeps the result itself.
    void drawRendered (juce::Graphics& g, int width, int height) const;

    const juce::Image* getRenderedImage() const noexcept { return renderedImage; }

    Delegate* delegate = nullptr;
    juce::Colour fillColour { 0xFF7F7F7F };
    juce::Image baseImage;

private:
    void paintElements (juce::Component& parent, juce::Point<int> offset);

    std::unique_ptr<BVDynamicImage> rendered;
    juce::Image* renderedImage = nullptr;
    ScreenImageCache screenCopy; // the rendered image at the screen's scale
};
} // namespace lullora
