/*
 * Builds a preview of the editor window from the pictures read back from their folder, drawing in
 * window pixels under one scale transform. Layers go back to front: a blue fallback fill, the sky,
 * the sheen, the comb plate, the engravings, the falling stars, the teeth with one struck, the
 * controls at fixed values, and a faint label. Each picture is looked up by file name, and a
 * missing one is skipped, so whatever lies beneath shows through. Unstretched pictures are drawn
 * at half their pixel size.
 */
#include "WindowComposer.h"

#include "WindowLayout.h"

#include "widgets/ToothGeometry.h"

#include <cmath>

namespace lullora::artwork
{
namespace
{
// The setting shown: normalised parameter values.
constexpr float roomMix = 0.5f, space = 0.35f, damping = 0.25f, volume = 0.5f;
// Index into the position file names: Modern.
constexpr int characterModern = 3;

// Draws a picture at half its pixel size, as every widget does.
void drawHalf (juce::Graphics& g, const juce::Image& picture, float x, float y)
{
    // Null images from the folder are skipped instead of drawn.
    if (picture.isValid())
        g.drawImage (picture, { x, y, picture.getWidth() * 0.5f, picture.getHeight() * 0.5f });
}

void drawStretched (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area, float opacity = 1.0f)
{
    if (! picture.isValid())
        return;
    // Opacity is reset afterwards so later drawing is not faded by it.
    g.setOpacity (opacity);
    g.drawImage (picture, area);
    g.setOpacity (1.0f);
}

// The dot's radius is always 5. With glow, a translucent halo grows with the value: 0.35 gives a
// radius of 5 + 3.85 = 8.85.
void drawDot (juce::Graphics& g, float x, float y, float value, bool glow)
{
    g.setColour (juce::Colours::white);
    g.fillEllipse (x - 5.0f, y - 5.0f, 10.0f, 10.0f);
    if (glow && value > 0.0f)
    {
        const float r = 5.0f + 11.0f * value;
        g.setColour (juce::Colour (0x4dffffff));
        g.fillEllipse (x - r, y - r, 2.0f * r, 2.0f * r);
    }
}

void drawVolume (juce::Graphics& g)
{
    const float cx = layout::volumeCentreX, cy = layout::volumeCentreY;
    // Maps volume 0 to 1 onto an angle from -sweep to +sweep about straight up; 0.5 gives 0.
    const float a = layout::volumeSweep * (2.0f * volume - 1.0f);
    juce::Path arc;
    // The arc runs from the low end of the sweep to the current angle. JUCE measures these angles
    // clockwise from twelve o'clock.
    arc.addCentredArc (cx, cy, layout::volumeArcRadius, layout::volumeArcRadius, 0.0f, -layout::volumeSweep, a, true);
    g.setColour (juce::Colour (0xc0ffffff));
    g.strokePath (arc, juce::PathStrokeType (1.0f));
    // The dot sits on a circle of radius 42 at the same angle; y uses -cos because y grows
    // downwards.
    drawDot (g, cx + 42.0f * std::sin (a), cy - 42.0f * std::cos (a), volume, true);
}

void drawTeeth (juce::Graphics& g, const PictureFolder& pictures, int struckTooth, float progress)
{
    for (int i = 0; i < toothCount; ++i)
    {
        // Tooth file names count from 1.
        const auto& tooth = pictures.get ("lu_spets_" + juce::String (i + 1) + ".png");
        if (! tooth.isValid())
            continue;
        const float w = tooth.getWidth() * 0.5f, h = tooth.getHeight() * 0.5f;
        const float x = layout::musicBoxX + static_cast<float> (toothX[i]);
        // The bottom of each tooth sits half a pixel above the comb baseline.
        const float y = layout::musicBoxY + combBaseline - h - 0.5f;
        g.drawImage (tooth, { x, y, w, h });

        // Only the struck tooth gets the highlight, so -1 lights none.
        if (i != struckTooth)
            continue;
        // The glow of a struck tooth: its silhouette lit, and a beam of light.
        juce::Image highlight (juce::Image::ARGB, tooth.getWidth(), tooth.getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics h2 (highlight);
            // Clipping to the tooth picture's alpha turns the fill into a grey silhouette of the
            // tooth.
            h2.reduceClipRegion (tooth, {});
            h2.fillAll (juce::Colour (0xcce3e3e3));
        }
        const auto hit = toothHitRect (i);
        // The layer fades the silhouette and the beam together: progress 0 shows them fully, and 1
        // hides them.
        g.beginTransparencyLayer (1.0f - progress);
        g.drawImage (highlight, { x, y, w, h });
        const float beamTop = layout::musicBoxY + hit.y;
        // The beam brightens from the top of the hit area to 2 pixels below the tooth's top, over
        // at most 100 pixels.
        const float beamEnd = std::min (layout::musicBoxY + combBaseline - h - 0.5f + 2.0f, beamTop + 100.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x00e3e3e3), 0.0f, beamTop, juce::Colour (0xcce3e3e3), 0.0f,
                                                 beamEnd, false));
        g.fillRect (layout::musicBoxX + hit.x, beamTop, hit.width, hit.height - h);
        g.endTransparencyLayer();
    }
}

// A falling star below its tooth, with its trail of light.
void drawStar (juce::Graphics& g, const PictureFolder& pictures, int tooth, int band, float fallen, float trail)
{
    // The star hangs under the centre of its tooth's hit area, fallen pixels below the comb line.
    const auto hit = toothHitRect (tooth);
    const float x = layout::musicBoxX + hit.x + hit.width * 0.5f;
    const float startY = layout::musicBoxY + combBaseline;
    const float y = startY + fallen;
    // The trail reaches at most fallen + 3 above the star, so a fresh star's trail stays short:
    // fallen 20 with trail 140 shows 23.
    const float visible = std::min (trail, fallen + 3.0f);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0x009fa8a7), 0.0f, y - trail, juce::Colour (0xb39fa8a7), 0.0f, y, false));
    // A one-pixel line centred on x, brightest at the star.
    g.fillRect (x - 0.5f, y - visible, 1.0f, visible);
    const auto& star = pictures.get ("lu_star_" + juce::String (band) + ".png");
    // Offsetting by a quarter of the pixel size centres a picture drawn at half size.
    drawHalf (g, star, x - star.getWidth() * 0.25f, y - star.getHeight() * 0.25f);
}

void drawVersionLabel (juce::Graphics& g, const ArtworkFonts& fonts, float height)
{
    g.setColour (juce::Colour (0x40ffffff));
    g.setFont (fonts.font (FontWeight::regular, 10.0f));
    // Right-aligned in a strip 134 wide that ends 16 pixels from the right edge, within the bottom
    // 30 pixels.
    g.drawText ("v1.0.4", juce::Rectangle<float> (layout::windowWidth - 150.0f, height - 30.0f, 134.0f, 30.0f),
                juce::Justification::centredRight, true);
}
} // namespace

juce::Image composeWindow (const PictureFolder& pictures, const ArtworkFonts& fonts, float scale, bool minified)
{
    const float width = static_cast<float> (layout::windowWidth);
    // The minified image is shorter, so drawing below its height falls outside it.
    const float height = static_cast<float> (minified ? layout::minifiedHeight : layout::windowHeight);
    juce::Image window (juce::Image::ARGB, static_cast<int> (width * scale), static_cast<int> (height * scale), true,
                        juce::SoftwareImageType());
    juce::Graphics g (window);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // From here on, coordinates are window pixels; the transform maps them to device pixels.
    g.addTransform (juce::AffineTransform::scale (scale));

    const auto whole = juce::Rectangle<float> (0.0f, 0.0f, width, height);
    // Shows wherever the sky picture is missing.
    g.fillAll (juce::Colour (0xff004488));
    drawStretched (g, pictures.get ("lu_bg_fondNEW.png"), whole);
    drawStretched (g, pictures.get ("lu_bg_brus_overlay.png"), whole);

    const auto plate = layout::combPlate;
    drawStretched (g, pictures.get ("lu_bg_rundad_metalcomb.png"), { plate.x, plate.y, plate.width, plate.height });
    drawHalf (g, pictures.get ("lu_bg_logo_labels_tracks.png"), layout::engravingsX, layout::engravingsY);

    if (! minified)
    {
        // Arguments: tooth index, velocity band, distance fallen, trail length.
        drawStar (g, pictures, 9, 2, 150.0f, 220.0f);
        drawStar (g, pictures, 24, 5, 60.0f, 200.0f);
        drawStar (g, pictures, 38, 3, 250.0f, 160.0f);
        drawStar (g, pictures, 52, 6, 20.0f, 140.0f);
    }
    // Tooth 52 is struck and a quarter faded; the minified view strikes none.
    drawTeeth (g, pictures, minified ? -1 : 52, 0.25f);

    const auto character = layout::characterSwitch;
    drawStretched (g,
                   pictures.get ("lu_btn_character_" + juce::String (characterLayout::positionFileNames[characterModern])
                                 + ".png"),
                   { character.x, character.y, character.width, character.height });

    const auto room = layout::roomSwitch;
    const auto box = layout::smallRoomBox;
    // The lit box's opacity follows Room Mix: 0.5 gives 0.35.
    drawStretched (g, pictures.get ("lu_btn_smallbox_active.png"), { room.x + box.x, room.y + box.y, box.width, box.height },
                   0.2f + 0.3f * roomMix);

    const auto mix = layout::roomMixFader;
    const auto& cap = pictures.get ("lu_btn_level_fadercap.png");
    // Travel is the fader height less the cap's display height and both margins. A 28-pixel cap
    // picture gives 113 - 14 - 20 = 79.
    const float capTravel = mix.height - cap.getHeight() * 0.5f - 2.0f * layout::faderCapMargin;
    // roomMix 1 puts the cap at the top margin, and 0 puts it at the bottom of its travel.
    drawHalf (g, cap, mix.x + layout::faderCapX, mix.y + (1.0f - roomMix) * capTravel + layout::faderCapMargin);

    const auto spaceBox = layout::spaceFader;
    // The Space dot travels height - 41 from 26 below the box top: 0.35 gives -6 + 0.65 × 83 + 26
    // = 73.95.
    drawDot (g, layout::spaceDotX, spaceBox.y + (1.0f - space) * (spaceBox.height - 41.0f) + 26.0f, space, true);
    const auto dampBox = layout::dampingFader;
    // Damping, without glow: 0.25 gives 5 + 0.75 × 83 + 15 = 82.25.
    drawDot (g, layout::dampingDotX, dampBox.y + (1.0f - damping) * (dampBox.height - 30.0f) + 15.0f, damping, false);
    drawVolume (g);

    const auto zoom = layout::zoomButton;
    const float icon = layout::zoomIconSize;
    // The icon is centred in the button at a fixed size, whatever the button's size.
    drawStretched (g, pictures.get ("lu_btn_zoom.png"),
                   { zoom.centreX() - icon * 0.5f, zoom.centreY() - icon * 0.5f, icon, icon });

    drawVersionLabel (g, fonts, height);
    return window;
}
} // namespace lullora::artwork
