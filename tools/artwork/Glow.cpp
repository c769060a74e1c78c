/*
 * These helpers make glows and soft shadows. drawGlowing and drawGlowOnly render the caller's
 * drawing into a blank picture of the same size. They blur a copy and lay its alpha, in a tint,
 * over the target picture; drawGlowing then also draws the sharp shape on top. gaussianBlur copies
 * the pixels into float ARGB channels and blurs them in two separable passes, rows then columns.
 * It then writes them back as bytes.
 */
#include "Glow.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lullora::artwork
{
namespace
{
std::vector<float> gaussianKernel (float sigmaPixels)
{
    // The radius is three sigma in image pixels, and at least 1. For example, sigma 4.4 gives
    // radius 14, or 29 taps.
    const int radius = std::max (1, static_cast<int> (std::ceil (sigmaPixels * 3.0f)));
    std::vector<float> kernel (static_cast<size_t> (2 * radius + 1));
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i)
    {
        const float w = std::exp (-0.5f * static_cast<float> (i * i) / (sigmaPixels * sigmaPixels));
        kernel[static_cast<size_t> (i + radius)] = w;
        sum += w;
    }
    // The weights are normalised to sum to 1, so flat areas keep their level. Taps that fall
    // outside the image are skipped without renormalising, which fades edges as if the outside
    // were transparent.
    for (auto& w : kernel)
        w /= sum;
    return kernel;
}

// One pass along rows (step 1) or columns, over four interleaved channels.
void convolve (std::vector<float>& channels, int width, int height, const std::vector<float>& kernel, bool alongRows)
{
    const int radius = static_cast<int> (kernel.size() / 2);
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    // The results go to a separate line buffer, because writing in place would feed already
    // blurred values into later taps on the same line.
    std::vector<float> line (static_cast<size_t> (length * 4));
    for (int l = 0; l < lines; ++l)
    {
        // Maps position p along line l to the first channel of that pixel in the interleaved
        // buffer, for either direction.
        auto index = [&] (int p) { return static_cast<size_t> (alongRows ? (l * width + p) * 4 : (p * width + l) * 4); };
        for (int p = 0; p < length; ++p)
        {
            float sum[4] = {};
            for (int k = -radius; k <= radius; ++k)
            {
                const int q = p + k;
                if (q < 0 || q >= length)
                    continue;
                const float w = kernel[static_cast<size_t> (k + radius)];
                const size_t at = index (q);
                for (int c = 0; c < 4; ++c)
                    sum[c] += channels[at + static_cast<size_t> (c)] * w;
            }
            for (int c = 0; c < 4; ++c)
                line[static_cast<size_t> (p * 4 + c)] = sum[c];
        }
        for (int p = 0; p < length; ++p)
            for (int c = 0; c < 4; ++c)
                channels[index (p) + static_cast<size_t> (c)] = line[static_cast<size_t> (p * 4 + c)];
    }
}

juce::Image renderShape (const juce::Image& picture, const std::function<void (juce::Graphics&)>& draw)
{
    auto shape = makePicture (picture.getWidth(), picture.getHeight());
    drawInDisplayPixels (shape, draw);
    return shape;
}

// Alpha of the blurred shape, tinted, laid over the picture.
void layGlow (juce::Image& picture, const juce::Image& shape, juce::Colour colour, float sigma, float strength)
{
    auto glow = shape.createCopy();
    gaussianBlur (glow, sigma);
    juce::Image::BitmapData from (glow, juce::Image::BitmapData::readOnly);
    const Rgba tint = fromColour (colour);
    shadeOver (picture, [&] (float x, float y) {
        // Samples the blurred pixel that contains this display coordinate, clamped to the image.
        const int px = std::clamp (static_cast<int> (x * density), 0, from.width - 1);
        const int py = std::clamp (static_cast<int> (y * density), 0, from.height - 1);
        const float a = from.getPixelColour (px, py).getFloatAlpha();
        // Only the blurred alpha is used, times the tint's alpha and strength and capped at 1. A
        // strength above 1 makes the glow's outer parts brighter.
        return Rgba { tint.r, tint.g, tint.b, std::min (1.0f, a * tint.a * strength) };
    });
}
} // namespace

void gaussianBlur (juce::Image& picture, float sigma)
{
    const int width = picture.getWidth();
    const int height = picture.getHeight();
    std::vector<float> channels (static_cast<size_t> (width * height * 4));
    {
        juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Reads raw memory as PixelARGB, so the picture must be in ARGB format.
                const auto* p = reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y));
                const size_t at = static_cast<size_t> ((y * width + x) * 4);
                channels[at] = p->getAlpha();
                channels[at + 1] = p->getRed();
                channels[at + 2] = p->getGreen();
                channels[at + 3] = p->getBlue();
            }
    }
    // sigma is given in display pixels and is scaled by density to image pixels.
    const auto kernel = gaussianKernel (sigma * density);
    convolve (channels, width, height, kernel, true);
    convolve (channels, width, height, kernel, false);

    juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);
    auto toByte = [] (float v) { return static_cast<juce::uint8> (std::clamp (std::lround (v), 0L, 255L)); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t at = static_cast<size_t> ((y * width + x) * 4);
            const auto a = toByte (channels[at]);
            auto* p = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y));
            // Each colour channel is capped at the alpha, so rounding cannot leave invalid
            // premultiplied pixels.
            p->setARGB (a, std::min (a, toByte (channels[at + 1])), std::min (a, toByte (channels[at + 2])),
                        std::min (a, toByte (channels[at + 3])));
        }
}

void drawGlowing (juce::Image& picture, const std::function<void (juce::Graphics&)>& draw, juce::Colour glowColour,
                  float sigma, float strength)
{
    // The glow is laid first, so the sharp drawing lands on top of it.
    layGlow (picture, renderShape (picture, draw), glowColour, sigma, strength);
    drawInDisplayPixels (picture, draw);
}

void drawGlowOnly (juce::Image& picture, const std::function<void (juce::Graphics&)>& draw, juce::Colour glowColour,
                   float sigma, float strength)
{
    // Only the blurred copy is laid down. With black as the colour, callers use this for soft drop
    // shadows.
    layGlow (picture, renderShape (picture, draw), glowColour, sigma, strength);
}
} // namespace lullora::artwork
