/*
 * Keeps an offscreen ARGB image with an open read-write BitmapData view, so pixels can be read and
 * written as 32-bit words. setPixel sends each write through the owned pixel filter, and setColour
 * caches a premultiplied colour for the two-argument setPixel. After anything draws into the image
 * through a juce::Graphics, reacquireBitmap must run before the next pixel call.
 */
#include "widgets/BVDynamicImage.h"

#include <algorithm>
#include <cstring>

namespace lullora
{
namespace
{
// Maps 0..1 to 0..255 with rounding; anything at or below 0 gives 0 and anything at or above 1
// gives 255.
uint8_t toByte (float unit)
{
    if (unit <= 0.0f)
        return 0;
    if (unit >= 1.0f)
        return 255;
    return (uint8_t) juce::roundToInt (unit * 255.0f);
}

// Lowers one 8-bit channel and puts it back in place, stopping at 0: channel 0x10 with step 0x20
// gives 0 rather than wrapping round.
uint32_t lowered (uint32_t pixel, int shift, uint32_t step)
{
    const uint32_t channel = (pixel >> shift) & 0xFFu;
    return (channel > step ? channel - step : 0u) << shift;
}
} // namespace

BVDynamicImage::BVDynamicImage (int w, int h)
    : filter (std::make_unique<DefaultPixelFilter>()), width (std::max (0, w)), height (std::max (0, h))
{
    // The framework has no empty images: a window under half a pixel renders
    // to a null image, which draws nothing.
    if (width > 0 && height > 0)
        image = std::make_unique<juce::Image> (juce::Image::ARGB, width, height, true, juce::NativeImageType());
    else
        image = std::make_unique<juce::Image>();
    reacquireBitmap();
}

BVDynamicImage::~BVDynamicImage() = default;

void BVDynamicImage::reacquireBitmap()
{
    // The old view is dropped before a new one is taken; an invalid, empty image leaves bitmap
    // null, which every pixel method checks.
    bitmap.reset();
    if (image->isValid())
        bitmap = std::make_unique<juce::Image::BitmapData> (*image, juce::Image::BitmapData::readWrite);
}

uint32_t* BVDynamicImage::pixelAddress (int x, int y)
{
    // Coordinates are held inside the image, so no call writes beyond it.
    x = std::clamp (x, 0, width - 1);
    y = std::clamp (y, 0, height - 1);
    return reinterpret_cast<uint32_t*> (bitmap->getPixelPointer (x, y));
}

void BVDynamicImage::clear()
{
    if (bitmap == nullptr)
        return;
    // Rows are cleared one at a time through getLinePointer because a line's stride may be longer
    // than width * 4 bytes.
    for (int y = 0; y < height; ++y)
        std::memset (bitmap->getLinePointer (y), 0, (size_t) width * 4);
}

void BVDynamicImage::fade (uint32_t alphaStep, uint32_t colourStep)
{
    if (bitmap == nullptr)
        return;
    for (int y = 0; y < height; ++y)
    {
        auto* pixel = reinterpret_cast<uint32_t*> (bitmap->getLinePointer (y));
        for (int x = 0; x < width; ++x)
        {
            const uint32_t p = pixel[x];
            // Each channel is lowered on its own, so alpha falls by alphaStep while red, green and
            // blue fall by colourStep.
            pixel[x] = lowered (p, 24, alphaStep) | lowered (p, 16, colourStep) | lowered (p, 8, colourStep)
                       | lowered (p, 0, colourStep);
        }
    }
}

void BVDynamicImage::setPixelFilter (BVPixelFilter* newFilter) { filter.reset (newFilter); }

void BVDynamicImage::setColour (uint32_t argb)
{
    colour = juce::Colour (argb);
    // Channels are premultiplied by alpha: 0x80FF0000 gives a of about 0.502, and red 255 * 0.502
    // rounds to 128, so the stored word is 0x80800000.
    const float a = (float) ((argb >> 24) & 0xFFu) / 255.0f;
    const auto premultiplied = [a] (uint32_t channel) { return toByte ((float) channel / 255.0f * a); };
    premultipliedColour = ((uint32_t) toByte (a) << 24) | ((uint32_t) premultiplied ((argb >> 16) & 0xFFu) << 16)
                          | ((uint32_t) premultiplied ((argb >> 8) & 0xFFu) << 8) | (uint32_t) premultiplied (argb & 0xFFu);
}

void BVDynamicImage::setPixel (int x, int y, uint32_t pixel)
{
    // With no filter set, or an empty image, the write is dropped.
    if (bitmap != nullptr && filter != nullptr)
        filter->apply (pixelAddress (x, y), pixel);
}

uint32_t BVDynamicImage::getPixel (int x, int y) { return bitmap != nullptr ? *pixelAddress (x, y) : 0u; }

void BVDynamicImage::setPixel (int x, int y) { setPixel (x, y, premultipliedColour); }
} // namespace lullora
