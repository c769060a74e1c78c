// The comb and the stars keep their pictures at the screen's scale and copy
// them to whole screen pixels. What reaches the screen must still be what a
// direct drawing gives: the same pixels (to rounding) for a picture at rest,
// also where a component starts part of a pixel down; a vibrating tooth
// shortened by whole rows from its top down, without seams, a glow that stays in its
// tooth's column, and a star and its trail where the star is.

#include "WidgetTestSupport.h"
#include "widgets/MusicBox.h"
#include "widgets/PixelAlignedPicture.h"
#include "widgets/StarCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lullora::test
{
namespace
{
// Each row its own opaque colour, so a painted row tells which row it came from.
juce::Image rowNumberedPicture (int width, int height)
{
    juce::Image picture (juce::Image::ARGB, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelAt (x, y, juce::Colour ((juce::uint8) (y + 1), (juce::uint8) x, 200, (juce::uint8) 255));
    return picture;
}

// Paints as a window at `scale` paints a component placed `originY` units
// down: at 150 %, 17 units down is half a screen pixel down.
struct Placement
{
    float scale;
    int originY;

    ScreenGrid grid() const
    {
        const float y = (float) originY * scale;
        return { scale, { 0.0f, y - std::floor (y) } };
    }
};
const Placement placements[] = { { 1.0f, 0 }, { 1.5f, 17 }, { 2.0f, 0 }, { 2.0f, 17 } };

juce::Image paintWith (int width, int height, Placement placement, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image target (juce::Image::ARGB, width, height, true);
    juce::Graphics g (target);
    g.addTransform (juce::AffineTransform::scale (placement.scale));
    g.setOrigin ({ 0, placement.originY });
    paint (g);
    return target;
}

int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = pixelAt (a, x, y);
            const auto q = pixelAt (b, x, y);
            for (const auto& [u, v] : { std::pair { p.getAlpha(), q.getAlpha() }, std::pair { p.getRed(), q.getRed() },
                                        std::pair { p.getGreen(), q.getGreen() }, std::pair { p.getBlue(), q.getBlue() } })
                largest = std::max (largest, std::abs ((int) u - (int) v));
        }
    return largest;
}
} // namespace

TEST (PixelAlignedPicture, aPictureAtRestIsWhatDrawingItDirectlyGivesAtEveryPlacementAndScale)
{
    const auto source = rowNumberedPicture (24, 40);
    const juce::Rectangle<float> areas[] = { { 3.0f, 5.0f, 12.0f, 20.0f },
                                             { 3.25f, 5.5f, 12.0f, 20.0f },
                                             { 7.6562f, 2.3f, 11.4f, 19.0f } };
    for (const auto& placement : placements)
        for (const auto& area : areas)
        {
            const auto direct = paintWith (64, 120, placement, [&] (juce::Graphics& g) {
                g.drawImage (source, area, juce::RectanglePlacement::stretchToFit);
            });
            PixelAlignedPicture picture;
            picture.prepare (placement.grid(), area, [&] (juce::Graphics& g) {
                g.drawImage (source, area, juce::RectanglePlacement::stretchToFit);
            });
            const auto copied = paintWith (64, 120, placement, [&] (juce::Graphics& g) { picture.draw (g); });
            EXPECT_LE (largestDifference (direct, copied), 2)
                << "scale " << placement.scale << ", origin " << placement.originY << ", area " << area.toString();
        }
}

TEST (PixelAlignedPicture, aSqueezedPictureLeavesOutEvenlySpacedWholeRowsAndKeepsItsTopAndFoot)
{
    for (const auto& placement : placements)
    {
        // An area that covers whole screen pixels, filled one source row to
        // one screen row, so every painted row is a source row or nothing.
        const auto grid = placement.grid();
        const int height = 60, width = 6;
        const juce::Rectangle<float> area ((2.0f * placement.scale - grid.offset.x) / placement.scale,
                                           (4.0f * placement.scale - grid.offset.y) / placement.scale,
                                           (float) width / placement.scale, (float) height / placement.scale);
        const auto source = rowNumberedPicture (width, height);
        PixelAlignedPicture picture;
        picture.prepare (grid, area,
                         [&] (juce::Graphics& g) { g.drawImage (source, area, juce::RectanglePlacement::stretchToFit); });
        const int top = juce::roundToInt (area.getY() * placement.scale + (float) placement.originY * placement.scale);
        const int column = juce::roundToInt (area.getCentreX() * placement.scale);

        for (const int dropped : { 0, 1, 3, 6 })
        {
            const auto painted = paintWith (40, 160, placement, [&] (juce::Graphics& g) {
                picture.drawSqueezed (g, 1.0f - (float) dropped / (float) height);
            });

            // Which source row each painted row shows (its red channel,
            // 1-based); a seam between the copied bands would show as a
            // partly clear row.
            std::vector<int> rows;
            for (int y = 0; y < painted.getHeight(); ++y)
                if (const auto pixel = pixelAt (painted, column, y); pixel.getAlpha() > 0)
                {
                    EXPECT_EQ (pixel.getAlpha(), 255)
                        << "scale " << placement.scale << ", origin " << placement.originY << ": row " << y << " is blended";
                    rows.push_back ((int) pixel.getRed() - 1);
                }

            ASSERT_EQ ((int) rows.size(), height - dropped)
                << "scale " << placement.scale << ", origin " << placement.originY << ", " << dropped << " rows left out";
            EXPECT_EQ (rows.front(), 0);
            EXPECT_EQ (rows.back(), height - 1);
            EXPECT_GT (pixelAt (painted, column, top).getAlpha(), 0) << "the top stays where it was";
            for (size_t k = 1; k < rows.size(); ++k)
            {
                const int step = rows[k] - rows[k - 1];
                EXPECT_TRUE (step == 1 || step == 2) << "rows " << rows[k - 1] << " to " << rows[k];
            }
        }
    }
}

TEST (MusicBoxDrawing, aStruckToothGlowsOnlyInItsOwnColumnAndTheOthersStayAsTheyWere)
{
    MusicBox box;
    box.setBounds (0, 0, 828, 230);
    for (int i = 0; i < toothCount; ++i)
        box.setToothImage (i, rowNumberedPicture (18, juce::roundToInt (1.2f * (toothAreaBottom - toothAreas[i].top))));

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto idle = paintComponent (box, scale);
        const int struck = 20;
        box.strikeTooth (struck);
        for (int tick = 0; tick < 8; ++tick) // past the first peak of the vibration
            box.advanceAnimation();
        const auto ringing = paintComponent (box, scale);

        const auto hit = toothHitRect (struck);
        const auto tip = toothTipRect (struck);
        const float columnLeft = std::min (hit.x, tip.x) - 1.0f;
        const float columnRight = std::max (hit.right(), tip.x + 9.0f) + 1.0f;
        int changed = 0, outside = 0;
        for (int y = 0; y < idle.getHeight(); ++y)
            for (int x = 0; x < idle.getWidth(); ++x)
                if (pixelAt (idle, x, y).getNativeARGB() != pixelAt (ringing, x, y).getNativeARGB())
                {
                    ++changed;
                    const float left = (float) x / scale, right = (float) (x + 1) / scale;
                    if (right < columnLeft || left > columnRight)
                        ++outside;
                }
        EXPECT_GT (changed, 100) << "scale " << scale << ": the struck tooth glows";
        EXPECT_EQ (outside, 0) << "scale " << scale << ": pixels changed outside the struck tooth's column";

        for (int tick = 0; tick < 400; ++tick) // rung out
            box.advanceAnimation();
        EXPECT_EQ (largestDifference (idle, paintComponent (box, scale)), 0) << "scale " << scale;
    }
}

TEST (StarCanvasDrawing, aStarShowsItsPictureCentredOnItsPlaceAndItsTrailAboveItUpToItsTooth)
{
    juce::Component parent;
    StarCanvas canvas;
    parent.setBounds (0, 0, 300, 400);
    canvas.setBounds (0, 0, 300, 400);
    parent.addAndMakeVisible (canvas);
    canvas.anchorOffsetX = 26;
    juce::Image star (juce::Image::ARGB, 20, 20, true);
    star.clear (star.getBounds(), juce::Colours::red);
    canvas.starImages.fill (star);

    const juce::Point<float> anchor { 100.25f, 50.0f };
    canvas.addStar (40, false, 100, anchor, 0.0f, canvas.getHeight());
    for (int tick = 0; tick < 100; ++tick) // 90 pixels down
        canvas.advanceStars();
    const auto& particle = *canvas.getStars().front();
    ASSERT_NEAR (particle.position.y, 140.0f, 0.01f);

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto painted = paintComponent (canvas, scale);
        const auto at = [&] (float x, float y) {
            return pixelAt (painted, (int) std::floor (x * scale), (int) std::floor (y * scale));
        };
        const float x = anchor.x + 26.0f;

        // The picture, half its pixel size, centred on the star.
        EXPECT_LE (channelDistance (at (x, 140.0f), juce::Colours::red), 2);
        EXPECT_LE (channelDistance (at (x - 4.0f, 136.0f), juce::Colours::red), 2);
        EXPECT_EQ (at (x - 6.0f, 140.0f).getAlpha(), 0);
        EXPECT_EQ (at (x, 146.0f).getAlpha(), 0);

        // The trail fades towards its top, and stops 3 pixels above the tooth.
        const auto low = at (x, 120.0f).getAlpha();
        const auto high = at (x, 70.0f).getAlpha();
        EXPECT_GT (low, high);
        EXPECT_GT (high, 0);
        EXPECT_EQ (at (x, anchor.y - 5.0f).getAlpha(), 0);
        EXPECT_EQ (at (x + 3.0f, 120.0f).getAlpha(), 0) << "the trail is one pixel wide";
    }
}
} // namespace lullora::test
