// The falling stars, one per velocity band: a white core, a four-pointed
// sparkle and a soft blue halo; the louder the note, the larger the star and
// the more rays it has.

#include "Canvas.h"
#include "Pictures.h"

#include <cmath>

namespace lullora::artwork
{
namespace
{
constexpr int starPixelSizes[6] = { 16, 22, 30, 38, 48, 60 };

float ray (float along, float across, float length, float thickness)
{
    const float fall = std::max (0.0f, 1.0f - std::abs (along) / length);
    return std::pow (fall, 1.6f) * std::exp (-across * across / (thickness * thickness));
}
} // namespace

int starPictureSize (int band) { return starPixelSizes[band - 1]; }

juce::Image drawStar (int band)
{
    const int pixels = starPictureSize (band);
    auto picture = makePicture (pixels, pixels);
    const float size = static_cast<float> (pixels) / density; // display pixels
    const float c = size * 0.5f;
    const float weight = static_cast<float> (band - 1) / 5.0f; // 0 for the softest, 1 for the loudest

    shadePixels (picture, [&] (float x, float y) {
        const float dx = x - c, dy = y - c;
        const float r = std::sqrt (dx * dx + dy * dy);
        const float halo = 0.55f * std::exp (-std::pow (r / (size * 0.24f), 2.0f));
        const float core = std::clamp ((size * 0.075f + 0.45f - r) * density, 0.0f, 1.0f);
        const float thickness = 0.35f + 0.012f * size;
        float rays = ray (dx, dy, c * 0.96f, thickness) + ray (dy, dx, c * 0.96f, thickness);
        if (band >= 3)
        {
            const float u = (dx + dy) * 0.70710678f, v = (dx - dy) * 0.70710678f;
            rays += (0.35f + 0.25f * weight)
                    * (ray (u, v, c * 0.55f, thickness * 0.8f) + ray (v, u, c * 0.55f, thickness * 0.8f));
        }
        // Fade to nothing before the picture's edge.
        const float window = std::clamp ((c - r) / (c * 0.15f), 0.0f, 1.0f);
        const float a = (1.0f - (1.0f - halo) * (1.0f - core) * (1.0f - std::min (1.0f, rays))) * window;
        // White at the core, cooler blue in the halo.
        const float whiteness = std::min (1.0f, core + rays);
        return Rgba { 0.72f + 0.28f * whiteness, 0.86f + 0.14f * whiteness, 1.0f, a };
    });
    return picture;
}
} // namespace lullora::artwork
