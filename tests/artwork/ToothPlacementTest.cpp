// Each tooth picture, drawn as the music box draws it (at half size, its left
// edge at toothX, its bottom on the comb line), covers the tooth's hit
// rectangle and nothing beside it, so the lit silhouette and the beam of a
// struck tooth match what the user clicks.

#include "GeneratedPictures.h"

#include "widgets/ToothGeometry.h"

#include <gtest/gtest.h>

namespace lullora::artwork_test
{
namespace
{
struct Ink
{
    int firstColumn = -1, lastColumn = -1, firstRow = -1, lastRow = -1;
};

// Columns and rows holding any visible pixel, and the solid ones.
Ink findInk (const juce::Image& image, int minimumAlpha)
{
    Ink ink;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() >= minimumAlpha)
            {
                if (ink.firstColumn < 0 || x < ink.firstColumn)
                    ink.firstColumn = x;
                ink.lastColumn = std::max (ink.lastColumn, x);
                if (ink.firstRow < 0)
                    ink.firstRow = y;
                ink.lastRow = y;
            }
    return ink;
}
} // namespace

TEST (ToothPictures, EachToothFillsItsHitRectangleAndEndsOnTheCombLine)
{
    for (int i = 0; i < toothCount; ++i)
    {
        SCOPED_TRACE ("tooth " + std::to_string (i));
        const auto image = decodePng (artworkFolder().getChildFile ("lu_spets_" + juce::String (i + 1) + ".png"));
        ASSERT_TRUE (image.isValid());

        // Placement in music-box pixels, as the display paints the tooth at rest.
        const float left = static_cast<float> (toothX[i]);
        const float top = combBaseline - image.getHeight() / 2.0f - 0.5f;
        const auto hit = toothHitRect (i);

        const auto visible = findInk (image, 1);
        ASSERT_GE (visible.firstColumn, 0) << "the picture is empty";
        EXPECT_GE (left + visible.firstColumn / 2.0f, hit.x - 1.0f) << "ink left of the hit rectangle";
        EXPECT_LE (left + (visible.lastColumn + 1) / 2.0f, hit.right() + 1.0f) << "ink right of the hit rectangle";
        EXPECT_NEAR (top + (visible.lastRow + 1) / 2.0f, combBaseline, 1.0f) << "the tip is off the comb line";
        EXPECT_NEAR (top + visible.firstRow / 2.0f, hit.y, 1.0f) << "the root does not reach the tooth's top";

        // The solid body spans the hit rectangle, so the glow fills what is clicked.
        const auto solid = findInk (image, 255);
        ASSERT_GE (solid.firstColumn, 0) << "no solid pixel";
        EXPECT_LE (left + solid.firstColumn / 2.0f, hit.x + 1.0f);
        EXPECT_GE (left + (solid.lastColumn + 1) / 2.0f, hit.right() - 1.0f);
    }
}

// Neighbouring teeth never overlap: the slots between them stay open.
TEST (ToothPictures, NeighboursLeaveASlotBetweenThem)
{
    for (int i = 0; i + 1 < toothCount; ++i)
    {
        SCOPED_TRACE ("teeth " + std::to_string (i) + " and " + std::to_string (i + 1));
        const auto a = findInk (decodePng (artworkFolder().getChildFile ("lu_spets_" + juce::String (i + 1) + ".png")), 1);
        const auto b = findInk (decodePng (artworkFolder().getChildFile ("lu_spets_" + juce::String (i + 2) + ".png")), 1);
        ASSERT_GE (a.lastColumn, 0);
        ASSERT_GE (b.firstColumn, 0);
        EXPECT_LT (toothX[i] + (a.lastColumn + 1) / 2.0f, toothX[i + 1] + b.firstColumn / 2.0f);
    }
}
} // namespace lullora::artwork_test
