#pragma once

// An offscreen ARGB image with direct pixel access: the window's rendered
// background, and anything drawn pixel by pixel. Pixels are 32-bit
// premultiplied ARGB words, alpha in the highest byte.

#include "widgets/BVPixelFilter.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

namespace lullora
{
class BVDynamicImage
{
public:
    // A size below one pixel in either direction gives an image that holds and
    // draws nothing.
    BVDynamicImage (int width, int height);
    virtual ~BVDynamicImage();

    virtual void clear();
    // Lowers alpha by alphaStep and red, green and blue by colourStep, stopping at 0.
    virtual void fade (uint32_t alphaStep, uint32_t colourStep);
    virtual void setPixelFilter (BVPixelFilter* newFilter); // takes ownership
    virtual void setColour (uint32_t argb);                 // straight ARGB
    virtual void setPixel (int x, int y, uint32_t pixel);
    virtual uint32_t getPixel (int x, int y);
    virtual void setPixel (int x, int y); // with the colour set last

    juce::Image& getImage() noexcept { return *image; }
    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }
    juce::Colour getColour() const noexcept { return colour; }
    uint32_t getPremultipliedColour() const noexcept { return premultipliedColour; }

    // Drawing through a juce::Graphics may move the pixel data; call this
    // before touching pixels again.
    void reacquireBitmap();

private:
    uint32_t* pixelAddress (int x, int y);

    std::unique_ptr<BVPixelFilter> filter;
    juce::Colour colour { 0xFFFFFFFF };
    uint32_t premultipliedColour = 0;
    int width = 0;
    int height = 0;
    std::unique_ptr<juce::Image> image;
    std::unique_ptr<juce::Image::BitmapData> bitmap;
};
} // namespace lullora
