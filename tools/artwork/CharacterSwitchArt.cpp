// The four pictures of the Character switch: a knurled steel knob whose lit
// pointer turns to the chosen position, and the chosen row of the legend
// lit up: its lamp, its guide line and its name. The unlit legend is engraved
// in the plate under it, at exactly the same place.

#include "Canvas.h"
#include "Glow.h"
#include "Lettering.h"
#include "Noise.h"
#include "Palette.h"
#include "Pictures.h"
#include "WindowLayout.h"

#include <cmath>

namespace lullora::artwork
{
namespace
{
namespace cl = characterLayout;

// Gives the angle in radians from the knob's centre to the lamp of the row at legendDotX and
// rowCentreY (position). Because y grows downward, positive angles turn clockwise on screen. The
// pointer and the lit guide line both use this angle, so they aim at the same lamp.
// drawCharacterLegend adds the switch box's origin to both points, which leaves the differences
// unchanged, so the engraved guide gets the same angle.
float pointerAngle (int position)
{
    return std::atan2 (cl::rowCentreY (position) - cl::knobCentreY, cl::legendDotX - cl::knobCentreX);
}

// First lays a blurred black shadow of the whole knob disc, 2.5 pixels lower, using the glow
// helper without drawing the disc itself. Then it shades the knob pixel by pixel over that shadow.
void drawKnobBody (juce::Image& picture)
{
    const float cx = cl::knobCentreX, cy = cl::knobCentreY, r = cl::knobRadius;
    drawGlowOnly (
        picture,
        [&] (juce::Graphics& g) {
            g.setColour (juce::Colours::black);
            g.fillEllipse (cx - r, cy - r + 2.5f, 2.0f * r, 2.0f * r);
        },
        juce::Colours::black, 2.6f, 0.9f);

    // Knurled skirt and a brushed face whose sheen turns with the light.
    const float faceRadius = r - 4.0f;
    shadeOver (picture, [&] (float x, float y) {
        const float dx = x - cx, dy = y - cy;
        const float d = std::sqrt (dx * dx + dy * dy);
        // Pixels more than one pixel outside the skirt are left alone.
        if (d > r + 1.0f)
            return Rgba {};
        const float theta = std::atan2 (dy, dx);
        // Antialiased rim: alpha rises from 0 to 1 across one image pixel around d = r. For
        // example, at d = r it is 0.5. On the face d is at most faceRadius, so the face always
        // uses full alpha.
        const float edge = std::clamp ((r - d) * density + 0.5f, 0.0f, 1.0f);
        Rgba c;
        if (d > faceRadius)
        {
            // 48 ridges, lit from the upper left.
            const float ridge = 0.5f + 0.5f * std::cos (theta * 48.0f);
            // The light peaks at theta = -2.3 rad. There cos and sin are both negative, which with
            // y down is the upper left. The light ranges from 0.05 to 0.65.
            const float light = 0.35f + 0.3f * std::cos (theta + 2.3f);
            // With ridge from 0 to 1, v runs from about 0.19 in a dark groove on the shaded side
            // to about 0.45 on a lit ridge.
            const float v = 0.18f + 0.42f * light * (0.55f + 0.45f * ridge);
            c = { v * 0.95f, v, v * 1.08f, edge };
        }
        else
        {
            // Doubling the angle gives two bright lobes opposite each other, so the sheen looks
            // like a brushed face turned towards the light.
            const float sheen = 0.5f + 0.5f * std::cos (2.0f * (theta + 0.8f));
            // The noise is keyed on the angle in steps of 1/400 rad, so the grain runs in radial
            // streaks. Adding 4 keeps the argument positive across atan2's range of -π to π before
            // it is converted to unsigned.
            const float grain = unitNoise (static_cast<uint32_t> ((theta + 4.0f) * 400.0f), 0, 41) - 0.5f;
            // The face dims by up to 0.12 towards its edge.
            const float v = 0.46f + 0.36f * sheen + 0.05f * grain - 0.12f * (d / faceRadius);
            c = { v * 0.96f, v, v * 1.06f, 1.0f };
            // The bevel between face and skirt.
            const float rim = d - (faceRadius - 1.2f);
            if (rim > 0.0f)
            {
                // Uses the same light direction as the skirt, so the bevel's lit side matches the
                // ridges.
                const float lit = 0.5f + 0.5f * std::cos (theta + 2.3f);
                const float shade = 0.15f + 0.8f * lit;
                c = mix (c, Rgba { shade, shade, shade * 1.05f, 1.0f }, std::min (1.0f, rim / 1.2f));
            }
        }
        return c;
    });
}

// Runs from 6 pixels out from the centre to 6.5 pixels inside the rim. The wider dark groove is
// stroked first, so the thinner lit line and its blue glow sit inside it.
void drawPointer (juce::Image& picture, float angle)
{
    const float cx = cl::knobCentreX, cy = cl::knobCentreY;
    const float cosA = std::cos (angle), sinA = std::sin (angle);
    juce::Path pointer;
    pointer.startNewSubPath (cx + cosA * 6.0f, cy + sinA * 6.0f);
    pointer.lineTo (cx + cosA * (cl::knobRadius - 6.5f), cy + sinA * (cl::knobRadius - 6.5f));

    drawInDisplayPixels (picture, [&] (juce::Graphics& g) {
        g.setColour (palette::groove.withAlpha (0.9f));
        g.strokePath (pointer, juce::PathStrokeType (3.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    });
    drawGlowing (
        picture,
        [&] (juce::Graphics& g) {
            g.setColour (palette::litWhite);
            g.strokePath (pointer, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        },
        palette::glowBlue, 2.2f, 1.6f);
}

// Redraws the row's guide line, lamp and name with the same geometry, font and baseline as
// drawCharacterLegend, but in switch-local coordinates. This puts the lit row exactly over its
// engraved twin, so any change here must be mirrored there.
void drawLitRow (juce::Image& picture, const ArtworkFonts& fonts, int position)
{
    const float cx = cl::knobCentreX, cy = cl::knobCentreY;
    const float dotX = cl::legendDotX, rowY = cl::rowCentreY (position);
    const float angle = pointerAngle (position);
    const float cosA = std::cos (angle), sinA = std::sin (angle);
    // The guide stops 4 pixels short of the lamp's centre and starts 3 pixels outside the knob.
    const float reach = std::hypot (dotX - cx, rowY - cy) - 4.0f;

    juce::Path guide;
    guide.startNewSubPath (cx + cosA * (cl::knobRadius + 3.0f), cy + sinA * (cl::knobRadius + 3.0f));
    guide.lineTo (cx + cosA * reach, cy + sinA * reach);

    const auto letters = textPath (cl::positionNames[position], fonts.font (FontWeight::medium, 12.0f, 0.02f),
                                   cl::legendTextX, rowY + 4.4f, false);

    drawGlowing (
        picture,
        [&] (juce::Graphics& g) {
            g.setColour (palette::litWhite.withAlpha (0.85f));
            g.strokePath (guide, juce::PathStrokeType (0.8f));
            g.setColour (palette::litWhite);
            // The lit lamp is 4 pixels across, inside the engraved socket of 4.4.
            g.fillEllipse (dotX - 2.0f, rowY - 2.0f, 4.0f, 4.0f);
            g.fillPath (letters);
        },
        palette::glowBlue, 2.0f, 1.4f);
}
} // namespace

// position indexes positionNames, so it must lie between 0 and numPositions - 1. Later steps paint
// over earlier ones: body, then pointer, then the lit row.
juce::Image drawCharacterSwitch (const ArtworkFonts& fonts, int position)
{
    const auto box = layout::characterSwitch;
    auto picture = makePicture (static_cast<int> (box.width * density), static_cast<int> (box.height * density));
    drawKnobBody (picture);
    drawPointer (picture, pointerAngle (position));
    drawLitRow (picture, fonts, position);
    return picture;
}
} // namespace lullora::artwork
