// The steel plate the teeth hang from. Its lower edge follows the tops of the
// teeth, so every tooth seems to grow out of it; a rounded lip catches the
// light along that edge and casts a soft shadow into the slots between the
// teeth. The controls sit on its wide right-hand end.

#include "Canvas.h"
#include "CombEdge.h"
#include "Noise.h"
#include "Palette.h"
#include "Pictures.h"
#include "WindowLayout.h"

#include "widgets/ToothGeometry.h"

#include <algorithm>
#include <cmath>

namespace lullora::artwork
{
namespace
{
// The lip's profile, by distance above the edge in display pixels: a dark
// underside, a bright rounded crest, then the flat of the plate.
Rgba lipShade (Rgba plate, float d)
{
    const Rgba underside = fromColour (palette::plateUnderside);
    const Rgba crest = fromColour (palette::plateEdgeHighlight);
    if (d < 1.0f)
        return mix (underside, plate, 0.15f * d);
    const float crestLight = 0.75f * std::exp (-std::pow ((d - 2.3f) / 0.9f, 2.0f));
    const float shoulder = 0.22f * std::exp (-std::pow ((d - 5.2f) / 1.6f, 2.0f));
    Rgba c = mix (plate, crest, crestLight);
    c = mix (c, underside, shoulder);
    if (d < 1.6f)
        c = mix (underside, c, (d - 1.0f) / 0.6f);
    return c;
}

void drawScrew (juce::Graphics& g, float cx, float cy)
{
    const float r = 3.6f;
    g.setColour (palette::engravedShadow.withAlpha (0.7f));
    g.fillEllipse (cx - r - 0.6f, cy - r - 0.6f, 2.0f * r + 1.2f, 2.0f * r + 1.2f);
    g.setGradientFill (
        juce::ColourGradient (palette::steelBright, cx - r, cy - r, palette::steelShadow, cx + r, cy + r, false));
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    juce::Path slot;
    slot.addLineSegment ({ cx - r * 0.75f, cy + r * 0.35f, cx + r * 0.75f, cy - r * 0.35f }, 0.9f);
    g.setColour (palette::engravedShadow.withAlpha (0.85f));
    g.fillPath (slot);
}
} // namespace

juce::Image drawCombPlate()
{
    const auto area = layout::combPlate;
    auto picture = makePicture (static_cast<int> (area.width * density), static_cast<int> (area.height * density));
    const Rgba light = fromColour (palette::plateLight);
    const Rgba dark = fromColour (palette::plateDark);

    shadePixels (picture, [&] (float x, float y) {
        const float edge = combEdgeY (x);
        const float d = edge - y;
        if (d < 0.0f)
        {
            // The lip's shadow on whatever lies below: sky and slots.
            const float shadow = 0.55f * std::exp (d / 2.2f);
            return Rgba { 0.0f, 0.01f, 0.03f, shadow };
        }
        const auto row = static_cast<uint32_t> (y * density);
        const float t = std::pow (std::clamp (y / edge, 0.0f, 1.0f), 0.8f);
        Rgba c = mix (light, dark, t);

        // Brushed grain along the comb, and a polished band of reflected light.
        const float grain = smoothNoise1D (x / 90.0f, row, 31) * 0.6f + smoothNoise1D (x / 7.0f, row, 32) * 0.4f - 0.5f;
        const float band = std::exp (-std::pow ((x * 0.45f - y - 150.0f) / 120.0f, 2.0f));
        const float lift = 0.09f * grain + 0.10f * band;
        c = { c.r + lift, c.g + lift, c.b + lift * 1.1f, 1.0f };

        if (d < 8.0f)
            c = lipShade (c, d);
        c.a = std::clamp (d * density + 0.5f, 0.0f, 1.0f);
        return c;
    });

    drawInDisplayPixels (picture, [] (juce::Graphics& g) {
        drawScrew (g, 9.0f, 10.0f);
        drawScrew (g, 870.0f, 12.0f);
        drawScrew (g, 870.0f, 150.0f);
    });
    return picture;
}
} // namespace lullora::artwork
