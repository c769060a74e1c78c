// The window's background: a deep blue night sky, lighter behind the comb,
// with distant stars, a faint band of haze and dark hills along the bottom.
// It is also squeezed into the minified view, so nothing in it needs to line
// up with anything.

#include "Canvas.h"
#include "Noise.h"
#include "Palette.h"
#include "Pictures.h"
#include "WindowLayout.h"

#include <cmath>
#include <vector>

namespace lullora::artwork
{
namespace
{
constexpr float width = static_cast<float> (layout::windowWidth);
constexpr float height = static_cast<float> (layout::windowHeight);
constexpr uint32_t starSeed = 7;
constexpr int starCount = 420;

float farHills (float x)
{
    return 536.0f + 16.0f * std::sin (x * 0.0085f + 1.1f) + 9.0f * std::sin (x * 0.021f + 0.4f)
           + 3.0f * std::sin (x * 0.057f + 2.0f);
}

float nearHills (float x)
{
    return 566.0f + 13.0f * std::sin (x * 0.0068f + 2.4f) + 6.0f * std::sin (x * 0.018f + 0.9f)
           + 2.0f * std::sin (x * 0.049f + 0.2f);
}

float coverage (float depthBelowEdge) { return std::clamp (depthBelowEdge * density + 0.5f, 0.0f, 1.0f); }

Rgba skyGradient (float y)
{
    const float t = y / height;
    if (t < 0.4f)
        return mix (fromColour (palette::skyTop), fromColour (palette::skyMiddle), t / 0.4f);
    return mix (fromColour (palette::skyMiddle), fromColour (palette::skyBottom), std::pow ((t - 0.4f) / 0.6f, 0.8f));
}

// Star light in picture pixels, added to the sky.
std::vector<float> starLight (int pixelWidth, int pixelHeight)
{
    std::vector<float> light (static_cast<size_t> (pixelWidth * pixelHeight), 0.0f);
    auto splat = [&] (float cx, float cy, float sigma, float peak) {
        const int reach = static_cast<int> (std::ceil (sigma * 3.0f));
        for (int py = static_cast<int> (cy) - reach; py <= static_cast<int> (cy) + reach; ++py)
            for (int px = static_cast<int> (cx) - reach; px <= static_cast<int> (cx) + reach; ++px)
            {
                if (px < 0 || py < 0 || px >= pixelWidth || py >= pixelHeight)
                    continue;
                const float dx = static_cast<float> (px) + 0.5f - cx, dy = static_cast<float> (py) + 0.5f - cy;
                light[static_cast<size_t> (py * pixelWidth + px)] +=
                    peak * std::exp (-(dx * dx + dy * dy) / (2.0f * sigma * sigma));
            }
    };
    for (uint32_t k = 0; k < starCount; ++k)
    {
        const float x = unitNoise (k, 0, starSeed) * width;
        const float y = 24.0f + std::pow (unitNoise (k, 1, starSeed), 1.25f) * 520.0f;
        if (y > farHills (x) - 4.0f)
            continue;
        const float brightness = 0.26f + 0.66f * std::pow (unitNoise (k, 2, starSeed), 3.0f);
        const float sigma = (0.32f + 0.38f * std::pow (unitNoise (k, 3, starSeed), 4.0f)) * density;
        splat (x * density, y * density, sigma, brightness);
        if (k % 37 == 0)
            splat (x * density, y * density, 2.6f * density, 0.09f);
    }
    return light;
}
} // namespace

juce::Image drawNightSky()
{
    auto picture = makePicture (layout::windowWidth * 2, layout::windowHeight * 2);
    const auto stars = starLight (picture.getWidth(), picture.getHeight());
    const int pixelWidth = picture.getWidth();
    const Rgba haze = fromColour (palette::skyHaze);
    const Rgba starColour = fromColour (palette::distantStar);

    shadePixels (picture, [&] (float x, float y) {
        Rgba c = skyGradient (y);

        // Light behind the comb, where the stars fall from.
        const float hx = (x - 440.0f) / 560.0f, hy = (y - 210.0f) / 290.0f;
        c = mix (c, haze, 0.26f * std::exp (-2.2f * (hx * hx + hy * hy)));

        // A faint band of haze across the sky, broken up along its length.
        const float across = (y - (430.0f - 0.2f * x)) / 70.0f;
        const float band = std::exp (-across * across) * (0.5f + 0.5f * smoothNoise1D (x / 60.0f, 3, 11));
        c = mix (c, haze, 0.07f * band);

        const float star =
            stars[static_cast<size_t> (static_cast<int> (y * density) * pixelWidth + static_cast<int> (x * density))];
        c = mix (c, starColour, std::min (1.0f, star));

        const float far = coverage (y - farHills (x));
        if (far > 0.0f)
        {
            Rgba hill = fromColour (palette::hillsFar);
            const float rim = std::exp (-std::max (0.0f, y - farHills (x)) * 0.9f);
            hill = mix (hill, haze, 0.22f * rim);
            c = mix (c, hill, far);
        }
        const float near = coverage (y - nearHills (x));
        if (near > 0.0f)
            c = mix (c, fromColour (palette::hillsNear), near);

        // Vignette: the corners fall away into the night.
        const float vx = (x - 440.0f) / 440.0f, vy = (y - 300.0f) / 300.0f;
        const float dark = 1.0f - 0.32f * std::pow (std::min (1.0f, 0.55f * vx * vx + 0.45f * vy * vy), 1.4f);
        return Rgba { c.r * dark, c.g * dark, c.b * dark, 1.0f };
    });
    return picture;
}

juce::Image drawBrushedSheen()
{
    auto picture = makePicture (layout::windowWidth * 2, layout::windowHeight * 2);
    shadePixels (picture, [] (float x, float y) {
        const auto row = static_cast<uint32_t> (y * density);
        // Long streaks: slow noise along the row, each row its own.
        const float streak = smoothNoise1D (x / 140.0f, row, 21) * 0.65f + smoothNoise1D (x / 23.0f, row, 22) * 0.35f;
        const float lift = std::max (0.0f, streak - 0.45f) / 0.55f;
        // A broad diagonal sheen, strongest towards the upper left.
        const float sheen = std::exp (-std::pow ((x * 0.55f + y - 360.0f) / 260.0f, 2.0f));
        const float alpha = (0.035f * lift + 0.03f * sheen) * (1.0f - 0.6f * y / height);
        return Rgba { 0.85f, 0.92f, 1.0f, alpha };
    });
    return picture;
}
} // namespace lullora::artwork
