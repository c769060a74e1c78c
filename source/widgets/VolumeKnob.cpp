/*
 * Draws a volume knob as a coloured arc plus a white dot with a glow. resized builds ringImage
 * once per size: each pixel takes the colour for its angle around the dial centre, read from a
 * lookup table of the ring's two-colour gradient. paint strokes the arc from -angleRange to the
 * value's angle and fills that stroke with ringImage, so the arc's colour follows the angle. The
 * dot sits on ringRadius at the same angle, with a glow that grows with the value.
 */
#include "widgets/VolumeKnob.h"

#include "widgets/ControlLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lullora
{
using namespace VolumeKnobLook;

VolumeKnob::VolumeKnob() : BVImageKnob (KnobFeel::volumeSensitivity) {}

juce::Point<float> VolumeKnob::dialCentre() const
{
    return { (float) getWidth() / 2.0f + centreShiftX, (float) getHeight() / 2.0f };
}

void VolumeKnob::resized()
{
    const auto centre = dialCentre();
    const float left = centre.x - ringRadius;
    const float top = centre.y - ringRadius;
    // The size is taken as a difference of rounded edges, so the picture covers the same pixel
    // span as the ring's rounded bounds.
    const int iw = juce::roundToInt (left + 2 * ringRadius) - juce::roundToInt (left);
    const int ih = juce::roundToInt (top + 2 * ringRadius) - juce::roundToInt (top);
    // For a ring under one pixel, the previous ringImage stays as it was.
    if (iw < 1 || ih < 1)
        return;

    // The table gets three entries per pixel row, capped at ringTableSize and at least 1; with ih
    // 40 it gets 120 entries, unless the cap is lower.
    const int n = std::max (1, std::min (ringTableSize, 3 * ih));
    std::vector<juce::PixelARGB> table ((size_t) n);
    juce::ColourGradient (juce::Colour (ringStartColour), 0.0f, 0.0f, juce::Colour (ringEndColour), 1.0f, 0.0f, false)
        .createLookupTable (table.data(), n);

    juce::Image ring (juce::Image::ARGB, iw, ih, false);
    {
        juce::Image::BitmapData pixels (ring, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x)
            {
                // Angle clockwise from the 4:30 direction, just past the top of the sweep.
                const float angle = std::atan2 ((float) y - (float) ih / 2.0f, (float) x - (float) iw / 2.0f);
                auto theta = (float) ((double) angle - juce::MathConstants<double>::pi / 4.0);
                while (theta < 0.0f)
                    theta += juce::MathConstants<float>::twoPi;
                // 6.2831855f is 2π as a float, so t runs from 0 to 1 once around the ring and
                // indexes the table from first entry to last.
                const float t = std::clamp (theta / 6.2831855f, 0.0f, 1.0f);
                *reinterpret_cast<juce::PixelARGB*> (
                    pixels.getPixelPointer (x, y)) = table[(size_t) juce::roundToInt (t * (float) (n - 1))];
            }
    }
    ringImage = ring;
}

void VolumeKnob::paint (juce::Graphics& g)
{
    const float v = getValue();
    const float a = valueToAngle (v);
    const auto c = dialCentre();

    if (ringImage.isValid())
    {
        juce::Path arc;
        // The arc always starts at -angleRange and ends at the value's angle, measured clockwise
        // from straight up.
        arc.addCentredArc (c.x, c.y, arcRadius, arcRadius, 0.0f, -angleRange, a, true);
        juce::Path stroke;
        juce::PathStrokeType (arcThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (stroke, arc);
        // Only the stroke's thin arc of the ring shows. Filling the stroke with
        // the ring picture draws exactly that, without the cost of a clip region.
        juce::Graphics::ScopedSaveState state (g);
        // The transform stretches ringImage onto the 2 × ringRadius square around the centre, so
        // the picture lines up even when its rounded size differs from that square.
        g.setFillType (
            juce::FillType (ringImage, juce::AffineTransform::scale (2 * ringRadius / (float) ringImage.getWidth(),
                                                                     2 * ringRadius / (float) ringImage.getHeight())
                                           .translated (c.x - ringRadius, c.y - ringRadius)));
        g.fillPath (stroke);
    }
    g.setColour (juce::Colours::white);

    // sin and cos use the same clockwise-from-up angle as the arc, so the dot sits on the arc's
    // end.
    const juce::Point<float> dot (c.x + ringRadius * std::sin (a), c.y - ringRadius * std::cos (a));
    g.fillEllipse (juce::Rectangle<float> (dotDiameter, dotDiameter).withCentre (dot));
    // At zero the glow is left out entirely.
    if (value > 0.0f)
    {
        g.setColour (juce::Colour (glowColour));
        const float r = glowBaseRadius + glowRadiusPerValue * value;
        g.fillEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (dot));
    }
}
} // namespace lullora
