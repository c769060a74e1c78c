// Everything cut into the plate that must line up with a control: the logo,
// the captions, the Character legend and its guide lines, the unlit room
// boxes, the fader slots with their scales, and the Volume dial's groove and
// scale. The picture is drawn unstretched, so it is laid out here in window
// pixels.

#include "Canvas.h"
#include "Lettering.h"
#include "Palette.h"
#include "Pictures.h"
#include "WindowLayout.h"

#include <cmath>

namespace lullora::artwork
{
namespace
{
// The picture spans from engravingsX to the window's right edge and from engravingsY to the
// plate's bottom. The translation in drawEngravings lets every helper draw in window pixels.
constexpr float pictureWidth = layout::windowWidth - layout::engravingsX;
constexpr float pictureHeight = layout::combPlate.height - layout::engravingsY;

// A groove: a dark cut with a faint light edge on its lower side.
void engraveStroke (juce::Graphics& g, const juce::Path& path, float thickness)
{
    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (palette::engravedHighlight);
    // The highlight is stroked 0.6 lower first. The groove then covers all of it except a thin
    // sliver along the lower side.
    g.strokePath (path, stroke, juce::AffineTransform::translation (0.0f, 0.6f));
    g.setColour (palette::groove.withAlpha (0.85f));
    g.strokePath (path, stroke);
}

void drawLogo (juce::Graphics& g, const ArtworkFonts& fonts)
{
    drawEngravedTextFrom (g, "LULLORA", fonts.font (FontWeight::medium, 30.0f, 0.14f), 62.0f, 31.0f, palette::engravedText);
    drawEngravedTextFrom (g, "BRUMVALE", fonts.font (FontWeight::medium, 10.5f, 0.42f), 63.5f, 44.0f,
                          palette::engravedDimText);
}

void drawCharacterLegend (juce::Graphics& g, const ArtworkFonts& fonts)
{
    namespace cl = characterLayout;
    const auto box = layout::characterSwitch;
    // Adds the switch box's origin to turn switch-local positions into window pixels. These are
    // the same points drawLitRow uses locally.
    const float cx = box.x + cl::knobCentreX, cy = box.y + cl::knobCentreY;
    const auto legendFont = fonts.font (FontWeight::medium, 12.0f, 0.02f);

    for (int position = 0; position < cl::numPositions; ++position)
    {
        const float dotX = box.x + cl::legendDotX, rowY = box.y + cl::rowCentreY (position);
        // This must stay identical to pointerAngle, or the lit guide drawn over it will not line
        // up.
        const float angle = std::atan2 (rowY - cy, dotX - cx);
        const float cosA = std::cos (angle), sinA = std::sin (angle);

        // A guide line from the knob's scale to the row's lamp.
        juce::Path guide;
        const float reach = std::hypot (dotX - cx, rowY - cy) - 4.0f;
        guide.startNewSubPath (cx + cosA * (cl::knobRadius + 3.0f), cy + sinA * (cl::knobRadius + 3.0f));
        guide.lineTo (cx + cosA * reach, cy + sinA * reach);
        engraveStroke (g, guide, 0.8f);

        // The unlit lamp: a small dark socket.
        g.setColour (palette::groove.withAlpha (0.9f));
        // The dark socket is 4.4 across. The highlight ring is drawn 0.2 lower, so it shows mainly
        // along the socket's lower edge.
        g.fillEllipse (dotX - 2.2f, rowY - 2.2f, 4.4f, 4.4f);
        g.setColour (palette::engravedHighlight);
        g.drawEllipse (dotX - 2.2f, rowY - 2.0f, 4.4f, 4.4f, 0.5f);

        // Uses the same font and a baseline of rowY + 4.4, as drawLitRow does, so the lit name
        // covers this one exactly.
        drawEngravedTextFrom (g, cl::positionNames[position], legendFont, box.x + cl::legendTextX, rowY + 4.4f,
                              palette::engravedDimText);
    }
    // The caption is centred under the knob, 99 pixels below the switch box's top.
    drawEngravedText (g, "CHARACTER", fonts.font (FontWeight::medium, 11.0f, 0.12f), cx, box.y + 99.0f,
                      palette::engravedText);
}

// Moves a room box's picture place from switch coordinates into window pixels and insets it by
// roomBoxGlowMargin on every side. The outline therefore lies inside the margin the picture keeps
// around it.
juce::Rectangle<float> roomBoxOutline (const Box& picturePlace)
{
    const auto room = layout::roomSwitch;
    const float m = layout::roomBoxGlowMargin;
    return { room.x + picturePlace.x + m, room.y + picturePlace.y + m, picturePlace.width - 2.0f * m,
             picturePlace.height - 2.0f * m };
}

void drawRoomBoxes (juce::Graphics& g, const ArtworkFonts& fonts)
{
    const auto small = roomBoxOutline (layout::smallRoomBox);
    const auto large = roomBoxOutline (layout::largeRoomBox);
    for (const auto& box : { large, small })
    {
        juce::Path outline;
        outline.addRoundedRectangle (box, layout::roomBoxCornerRadius);
        engraveStroke (g, outline, 1.2f);
    }
    const auto labelFont = fonts.font (FontWeight::medium, 9.0f, 0.1f);
    drawEngravedText (g, "SMALL", labelFont, small.getCentreX(), small.getBottom() - 5.0f, palette::engravedDimText);
    // LARGE is centred between the right edges of the two boxes, 11 pixels below the large box's
    // top.
    drawEngravedText (g, "LARGE", labelFont, (small.getRight() + large.getRight()) * 0.5f, large.getY() + 11.0f,
                      palette::engravedDimText);
    drawEngravedText (g, "ROOM", fonts.font (FontWeight::medium, 11.0f, 0.12f), (small.getX() + large.getRight()) * 0.5f,
                      layout::captionBaseline, palette::engravedText);
}

// A fader slot with a scale of eleven ticks along the travel of its cap or dot.
void drawFaderSlot (juce::Graphics& g, float x, float travelTop, float travelBottom)
{
    // The slot is 4 pixels wide and runs 5 pixels past each end of the travel.
    const auto slot = juce::Rectangle<float> (x - 2.0f, travelTop - 5.0f, 4.0f, travelBottom - travelTop + 10.0f);
    g.setColour (palette::engravedHighlight);
    // A slightly larger light copy is shifted 0.8 down under the dark slot, giving it a lit lower
    // lip.
    g.fillRoundedRectangle (slot.translated (0.0f, 0.8f).expanded (0.4f), 2.2f);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xff05080d), x - 2.0f, 0.0f, juce::Colour (0xff1b2430), x + 2.0f, 0.0f, false));
    g.fillRoundedRectangle (slot, 2.0f);

    juce::Path ticks;
    for (int k = 0; k <= 10; ++k)
    {
        // Ticks fall at tenths of the travel. Those at 0, 5 and 10 are 5 long, the rest 3. All
        // start 7 pixels to either side of the slot's centre line.
        const float y = travelTop + (travelBottom - travelTop) * static_cast<float> (k) / 10.0f;
        const float length = (k % 5 == 0) ? 5.0f : 3.0f;
        // The zero thickness matters little: engraveStroke strokes these segments at 0.8.
        ticks.addLineSegment ({ x - 7.0f - length, y, x - 7.0f, y }, 0.0f);
        ticks.addLineSegment ({ x + 7.0f, y, x + 7.0f + length, y }, 0.0f);
    }
    engraveStroke (g, ticks, 0.8f);
}

void drawFaders (juce::Graphics& g, const ArtworkFonts& fonts)
{
    const auto mix = layout::roomMixFader;
    const float capHalf = layout::faderCapHeight * 0.5f;
    // The slot is centred on the cap's horizontal centre. Its travel is the range of the cap's
    // vertical centre: from top plus margin plus half a cap to bottom minus margin minus half a
    // cap.
    const float mixX = mix.x + layout::faderCapX + layout::faderCapWidth * 0.5f;
    drawFaderSlot (g, mixX, mix.y + layout::faderCapMargin + capHalf, mix.bottom() - layout::faderCapMargin - capHalf);
    drawFaderSlot (g, layout::spaceDotX, layout::faderDotTop, layout::faderDotBottom);
    drawFaderSlot (g, layout::dampingDotX, layout::faderDotTop, layout::faderDotBottom);

    const auto captionFont = fonts.font (FontWeight::medium, 11.0f, 0.12f);
    drawEngravedText (g, "ROOM MIX", captionFont, mixX, layout::captionBaseline, palette::engravedText);
    drawEngravedText (g, "SPACE", captionFont, layout::spaceDotX, layout::captionBaseline, palette::engravedText);
    drawEngravedText (g, "DAMPING", captionFont, layout::dampingDotX, layout::captionBaseline, palette::engravedText);
}

void drawVolumeDial (juce::Graphics& g, const ArtworkFonts& fonts)
{
    const float cx = layout::volumeCentreX, cy = layout::volumeCentreY, sweep = layout::volumeSweep;
    juce::Path groove;
    // The arc's angles are measured clockwise from straight up, so the groove runs symmetrically
    // from -sweep to +sweep about the top, at radius 42.
    groove.addCentredArc (cx, cy, 42.0f, 42.0f, 0.0f, -sweep, sweep, true);
    engraveStroke (g, groove, 3.0f);

    juce::Path ticks;
    for (int k = 0; k <= 10; ++k)
    {
        // x = sin(a) and y = -cos(a) use the same up-is-zero, clockwise convention as the arc, so
        // ticks line up with the groove. The end and middle ticks start at 48, the others at 49.5,
        // and all end at 53.
        const float a = -sweep + 2.0f * sweep * static_cast<float> (k) / 10.0f;
        const float inner = (k % 5 == 0) ? 48.0f : 49.5f;
        const float outer = 53.0f;
        ticks.addLineSegment ({ cx + inner * std::sin (a), cy - inner * std::cos (a), cx + outer * std::sin (a),
                                cy - outer * std::cos (a) },
                              0.0f);
    }
    engraveStroke (g, ticks, 0.8f);
    drawEngravedText (g, "VOLUME", fonts.font (FontWeight::medium, 11.0f, 0.12f), cx, layout::captionBaseline,
                      palette::engravedText);
}
} // namespace

juce::Image drawEngravings (const ArtworkFonts& fonts)
{
    auto picture = makePicture (static_cast<int> (pictureWidth * density), static_cast<int> (pictureHeight * density));
    drawInDisplayPixels (picture, [&] (juce::Graphics& g) {
        // The translation lets all helpers draw in window pixels, so the engravings line up with
        // controls placed by the same layout values.
        g.addTransform (juce::AffineTransform::translation (-layout::engravingsX, -layout::engravingsY));
        drawLogo (g, fonts);
        drawCharacterLegend (g, fonts);
        drawRoomBoxes (g, fonts);
        drawFaders (g, fonts);
        drawVolumeDial (g, fonts);
    });
    return picture;
}
} // namespace lullora::artwork
