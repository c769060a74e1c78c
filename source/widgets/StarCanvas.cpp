/*
 * Keeps a list of star particles and moves and paints them. addStar builds each star's speed,
 * trail length, trail gradient and picture from the note, velocity and damping. advanceStars, once
 * per timer tick, shifts every star and its gradient, repaints the strip they cover and erases
 * finished stars. paint draws all trails, then all star pictures, from copies prepared at the
 * screen's pixel scale; these copies are reused until the scale, the grid offset or the source
 * pictures change.
 */
#include "widgets/StarCanvas.h"

#include "widgets/ScreenGrid.h"

#include "widgets/ToothGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace lullora
{
namespace
{
// Both trail colours are the same colour; only the alpha differs, so the trail is clear at its top
// and partly opaque at the star.
const juce::Colour trailTopColour { 0x009fa8a7 };
const juce::Colour trailBottomColour { 0xb39fa8a7 };
constexpr float noDamping = 0.00001f;
constexpr int highestToothNote = lowestToothNote + toothCount - 1;

// Notes after a note's natural length was shortened by the Damping control.
template <typename Number>
Number dampedLength (Number length, Number damping)
{
    // Damping 0 returns the length unchanged, since (4 - 0.1) * 4 / 4 + 0.1 = 4. With length 4 and
    // damping 0.5, shortened is 2 and the result is 1.9 * 2 / 4 + 0.1 = 1.05.
    const Number shortened = (1 - damping) * length;
    return (shortened - Number (0.1)) * shortened / length + Number (0.1);
}
} // namespace

// Room for 256 stars before the vector has to grow.
StarCanvas::StarCanvas() { stars.reserve (256); }

int StarCanvas::starImageIndexFor (int velocity)
{
    if (velocity <= 30)
        return 0;
    if (velocity <= 60)
        return 1;
    if (velocity <= 90)
        return 2;
    if (velocity <= 100)
        return 3;
    if (velocity <= 115)
        return 4;
    return 5;
}

void StarCanvas::addStar (int note, bool rising, juce::uint8 velocity, juce::Point<float> anchor, float damping,
                          int canvasHeight)
{
    if (getParentComponent() == nullptr || ! isVisible())
        return;

    // e is 0 at note 31 and 1 at note 96 (65 notes up); notes outside that range are clamped.
    const float e = juce::jlimit (0.0f, 1.0f, (float) (note - lowestToothNote) / 65.0f);

    // How long a rising star takes to reach its tooth: the note's swell.
    const float natural = (1.0f - e) * 4.0f + 0.7f;
    // Loud notes take 80 % of the natural time, and softer ones up to all of it. At note 31,
    // natural is 4.7: velocity 127 gives 3.76 and velocity 0 gives 4.7.
    float duration = 0.8f * natural + 0.2f * natural * (1.0f - (float) velocity / 127.0f);
    if (damping >= noDamping)
        duration = dampedLength (duration, damping);

    if (! rising && damping >= noDamping && durations != nullptr && note >= lowestToothNote && note <= highestToothNote)
    {
        const double length = durations[note - lowestToothNote];
        std::printf ("Scaled from %f sec to %f sec with damping %f\n", length, dampedLength (length, (double) damping),
                     (double) damping);
    }

    // Trails run from 276 at the lowest tooth down to 128 at the highest. Damping scales this by 1
    // - damping, to no less than 0.01.
    const float base = (1.0f - e) * (1.0f - e) * 148.0f + 128.0f;
    auto star = std::make_unique<StarParticle>();
    star->trailLength = damping > noDamping ? juce::jmax (0.01f, (1.0f - damping) * base) : base;
    // paint finds the picture's index by subtracting starImages.data() from this pointer, so it
    // must point into this array.
    star->image = &starImages[(size_t) starImageIndexFor (velocity)];
    star->startY = anchor.y;
    // left and right come from the full picture width and do not change, because stars move only
    // vertically; advanceStars uses them for its repaint area.
    const float half = (float) star->image->getWidth() / 2.0f;
    star->left = anchor.x - half;
    star->right = anchor.x + half;

    float y = anchor.y;
    if (rising)
    {
        // A rising star starts at the canvas bottom (at least 20) and spreads its distance plus 30
        // over duration × 60 ticks, at most 30 per tick. With height 400, anchor 213 and duration
        // 3.76: 217 / 225.6 ≈ 0.96 per tick.
        y = (float) juce::jmax (canvasHeight, 20);
        star->speed = juce::jmin (30.0f, (y - star->startY + 30.0f) / duration / 60.0f);
    }
    else
    {
        // A falling star moves 0.9 per tick with no damping and up to 8.9 at full damping.
        star->speed = damping * 8.0f + 0.9f;
    }

    star->position = { anchor.x, y };
    // The gradient spans from trailLength above the star down to the star; advanceStars moves both
    // points by each step.
    star->trail = juce::ColourGradient (trailTopColour, 0.0f, y - star->trailLength, trailBottomColour, 0.0f, y, false);
    star->rising = rising;
    stars.push_back (std::move (star));
}

juce::Rectangle<float> StarCanvas::trailArea (const StarParticle& star) const
{
    // A trail never reaches above its tooth.
    const auto [x, y] = star.position;
    float visible = star.trailLength;
    // The trail is cut so it never rises above startY - 3. For example, startY 213, y 250 and
    // trailLength 128 give 122 < 210, so only 40 shows.
    if (y - star.trailLength < star.startY - 3.0f)
        visible = juce::jmax (0.0f, y - star.startY + 3.0f);
    // The trail is one unit wide, centred on the star's x after the anchorOffsetX shift.
    return { x + (float) anchorOffsetX - 0.5f, y - visible, 1.0f, visible };
}

juce::Rectangle<float> StarCanvas::imageArea (const StarParticle& star) const
{
    const float width = (float) star.image->getWidth();
    const float height = (float) star.image->getHeight();
    // Pictures are shown at half their stored size, centred on the star.
    return { star.position.x + (float) anchorOffsetX - width / 4.0f, star.position.y - height / 4.0f, width / 2.0f,
             height / 2.0f };
}

void StarCanvas::advanceStars()
{
    if (stars.empty())
        return;

    float leftmost = std::numeric_limits<float>::max();
    float rightmost = std::numeric_limits<float>::lowest();
    for (auto& star : stars)
    {
        const float step = star->rising ? -star->speed : star->speed;
        star->position.y += step;
        star->trail.point1.y += step;
        star->trail.point2.y += step;
        leftmost = juce::jmin (leftmost, star->left);
        rightmost = juce::jmax (rightmost, star->right);
    }

    // At 0.5 per tick, the sine in paint completes a cycle in about 12.6 ticks.
    twinklePhase += 0.5f;

    // The repaint spans the extents of all stars, from the tooth tip line to the canvas bottom,
    // with a 2-pixel margin and cut to the canvas.
    if (rightmost - leftmost > 0.0f)
    {
        const auto area = juce::Rectangle<float>::leftTopRightBottom (leftmost + (float) anchorOffsetX, toothTipTop,
                                                                      rightmost + (float) anchorOffsetX,
                                                                      (float) getHeight());
        repaint (area.getSmallestIntegerContainer().expanded (2).getIntersection (getLocalBounds()));
    }

    const float height = (float) getHeight();
    stars.erase (std::remove_if (stars.begin(), stars.end(),
                                 [height] (const auto& star) {
                                     if (star->rising)
                                         return star->startY >= star->position.y;
                                     const float imageHeight = (float) star->image->getHeight();
                                     // A falling star is done once its trail's top lies more than
                                     // a picture height below the canvas bottom.
                                     return star->position.y - imageHeight / 2.0f - star->trailLength > height + imageHeight;
                                 }),
                 stars.end());
}

void StarCanvas::prepareScreenStars (float scale)
{
    // Each picture at half its size, as the stars show it, in screen pixels.
    for (size_t i = 0; i < starImages.size(); ++i)
    {
        const auto& image = starImages[i];
        screenStars[i] = {};
        if (! image.isValid())
            continue;
        // Each picture is made at half size times the screen scale, at least 1 pixel each way. An
        // invalid source leaves an empty entry, which paint skips.
        const float factor = scale / 2.0f;
        screenStars[i] = juce::Image (juce::Image::ARGB,
                                      juce::jmax (1, juce::roundToInt ((float) image.getWidth() * factor)),
                                      juce::jmax (1, juce::roundToInt ((float) image.getHeight() * factor)), true);
        juce::Graphics g (screenStars[i]);
        g.drawImage (image, screenStars[i].getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }
    screenStarScale = scale;
    // These records let paint rebuild only when the scale or a source picture changes. Images
    // compare by their shared pixel data, so assigning a new picture forces a rebuild.
    screenStarSources = starImages;
}

void StarCanvas::paint (juce::Graphics& g)
{
    // Opacity swings between 0.75 and 1. twinkle loses 0.01 each paint, so a setting of 1 stops
    // twinkling after 100 paints unless it is set again.
    const float opacity = twinkle > 0.0f ? 1.0f - (0.125f * std::sin (twinklePhase) + 0.125f) : 1.0f;
    twinkle -= 0.01f;

    // Trails and pictures are kept at the screen's scale and placed on the
    // nearest screen pixel: 200 stars then cost 200 small copies each, where
    // a gradient or a scaled picture costs a table or a resampling per star.
    const auto grid = ScreenGrid::of (*this, g);
    if (grid.scale != screenStarScale || screenStarSources != starImages)
        prepareScreenStars (grid.scale);

    for (const auto& star : stars)
    {
        const auto area = trailArea (*star);
        // This skips a trail cut away entirely, such as a rising star that has reached its tooth.
        if (area.getHeight() <= 0.0f)
            continue;
        // A grid change covers both the scale and the sub-pixel offset. Otherwise the picture is
        // reused, since the trail's length and column never change.
        if (star->trailPictureGrid != grid)
            prepareTrail (*star, grid);

        // The picture's last row ends at the star; a trail cut short at its
        // tooth shows only its lower rows.
        const auto& picture = star->trailPicture;
        const int bottom = juce::roundToInt (grid.toPixels (area.getBottomLeft()).y);
        // rows is the visible height in screen pixels, kept within the picture, and it is drawn so
        // that its last row ends at bottom.
        const int rows = juce::jlimit (0, picture.getHeight(), juce::roundToInt (area.getHeight() * grid.scale));
        if (rows > 0)
            drawAtScreenPixel (g, picture.getClippedImage ({ 0, picture.getHeight() - rows, picture.getWidth(), rows }),
                               { star->trailPictureColumn, bottom - rows }, grid);
    }

    g.setColour (juce::Colours::white);
    g.setOpacity (opacity);
    for (const auto& star : stars)
    {
        const auto& picture = screenStars[(size_t) (star->image - starImages.data())];
        if (! picture.isValid())
            continue;
        // The picture's corner is rounded to the nearest whole screen pixel, so the draw is a
        // plain copy.
        drawAtScreenPixel (g, picture, grid.toPixels (imageArea (*star).getPosition()).roundToInt(), grid);
    }
}

void StarCanvas::prepareTrail (StarParticle& star, const ScreenGrid& grid) const
{
    // The trail's full length, its gradient running down it from clear to lit.
    const float scale = grid.scale;
    const float left = grid.toPixels ({ star.position.x + (float) anchorOffsetX - 0.5f, 0.0f }).x;
    const int column = (int) std::floor (left);
    // width covers every column the trail touches. At scale 1.5 with left at 10.3, column is 10
    // and ceil(11.8) - 10 gives 2 columns.
    const int width = (int) std::ceil (left + scale) - column;
    const int height = juce::jmax (1, juce::roundToInt (star.trailLength * scale));
    star.trailPicture = juce::Image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (star.trailPicture);
    auto gradient = star.trail; // its colours, from the top of the picture to its foot
    gradient.point1 = { 0.0f, 0.0f };
    // The gradient keeps its colours but is remapped to the picture's own rows, top to foot.
    gradient.point2 = { 0.0f, (float) height };
    g.setGradientFill (gradient);
    // The fill starts at the fractional part of left, so partly covered edge columns come out
    // antialiased.
    g.fillRect (juce::Rectangle<float> (left - (float) column, 0.0f, scale, (float) height));
    star.trailPictureColumn = column;
    star.trailPictureGrid = grid;
}

} // namespace lullora
