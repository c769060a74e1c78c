/*
 * Makes cleared ARGB pictures and fills them in one of two ways. A graphics context can be scaled
 * by density, or pixels can be set one by one from a shade function. forEachPixel turns each
 * straight colour into premultiplied bytes with a fixed dither. It either replaces the pixel or
 * composites over it.
 */
#include "Canvas.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace lullora::artwork
{
juce::Image makePicture (int pixelWidth, int pixelHeight)
{
    return juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true, juce::SoftwareImageType());
}

void drawInDisplayPixels (juce::Image& picture, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Graphics g (picture);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // With density 2, a point drawn at (10, 10) lands on picture pixel (20, 20).
    g.addTransform (juce::AffineTransform::scale (density));
    draw (g);
}

Rgba mix (const Rgba& from, const Rgba& to, float t)
{
    return { from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
             from.a + (to.a - from.a) * t };
}

Rgba fromColour (juce::Colour colour)
{
    return { colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), colour.getFloatAlpha() };
}

namespace
{
juce::uint8 toByte (float value, float dither)
{
    // The dither is added before flooring: 0.5 gives 127.5, so a dither of 0.6 makes 128. Values
    // outside 0 to 1 are clamped to 0 or 255.
    return static_cast<juce::uint8> (std::clamp (std::floor (value * 255.0f + dither), 0.0f, 255.0f));
}

void forEachPixel (juce::Image& picture, const std::function<Rgba (float, float)>& shade, bool over)
{
    juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readWrite);
    for (int py = 0; py < pixels.height; ++py)
    {
        for (int px = 0; px < pixels.width; ++px)
        {
            // The shade function gets the pixel centre in display pixels: picture pixel 3 becomes
            // 3.5 / 2 = 1.75.
            const Rgba c = shade ((static_cast<float> (px) + 0.5f) / density, (static_cast<float> (py) + 0.5f) / density);
            const float a = std::clamp (c.a, 0.0f, 1.0f);
            const float dither = orderedDither (px, py);
            auto* pixel = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (px, py));

            // Clamping and then multiplying by alpha makes each colour premultiplied.
            float r = std::clamp (c.r, 0.0f, 1.0f) * a;
            float g = std::clamp (c.g, 0.0f, 1.0f) * a;
            float b = std::clamp (c.b, 0.0f, 1.0f) * a;
            float alpha = a;
            if (over)
            {
                // Source-over: the existing premultiplied values, scaled by the uncovered fraction
                // 1 - a, are added to the new colour.
                const float keep = 1.0f - a;
                r += pixel->getRed() / 255.0f * keep;
                g += pixel->getGreen() / 255.0f * keep;
                b += pixel->getBlue() / 255.0f * keep;
                alpha += pixel->getAlpha() / 255.0f * keep;
            }
            // All four channels of one pixel use the same dither value.
            const auto alphaByte = toByte (alpha, dither);
            // Each colour byte is capped at the alpha byte, as premultiplied ARGB requires.
            const auto limit = [alphaByte] (juce::uint8 v) { return std::min (v, alphaByte); };
            pixel->setARGB (alphaByte, limit (toByte (r, dither)), limit (toByte (g, dither)), limit (toByte (b, dither)));
        }
    }
}
} // namespace

void shadePixels (juce::Image& picture, const std::function<Rgba (float, float)>& shade)
{
    forEachPixel (picture, shade, false);
}

void shadeOver (juce::Image& picture, const std::function<Rgba (float, float)>& shade)
{
    forEachPixel (picture, shade, true);
}
} // namespace lullora::artwork
