// Every picture the window asks for is built, listed for the archive in order,
// and decodes at twice its display size.

#include "GeneratedPictures.h"

#include <gtest/gtest.h>

namespace lullora::artwork_test
{
TEST (GeneratedArtwork, BuildListsEveryPictureInArchiveOrder)
{
    juce::StringArray listed;
    listed.addLines (juce::File (LULLORA_ARTWORK_LIST).loadFileAsString());
    listed.removeEmptyStrings();

    const auto designed = designedPictures();
    ASSERT_EQ (designed.size(), 87u);
    ASSERT_EQ (listed.size(), static_cast<int> (designed.size()));
    for (size_t i = 0; i < designed.size(); ++i)
        EXPECT_EQ (listed[static_cast<int> (i)], artworkFolder().getChildFile (designed[i].name).getFullPathName())
            << "entry " << i;
}

TEST (GeneratedArtwork, EveryPictureDecodesAtItsDesignedSize)
{
    for (const auto& picture : designedPictures())
    {
        SCOPED_TRACE (picture.name);
        const auto image = decodePng (artworkFolder().getChildFile (picture.name));
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), picture.width);
        EXPECT_EQ (image.getHeight(), picture.height);
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}

// A picture that is fully transparent draws nothing; one that is opaque
// everywhere hides what lies under it. Only the backgrounds may be opaque.
TEST (GeneratedArtwork, OnlyTheSkyCoversEverythingAndNothingIsBlank)
{
    for (const auto& picture : designedPictures())
    {
        SCOPED_TRACE (picture.name);
        const auto image = decodePng (artworkFolder().getChildFile (picture.name));
        ASSERT_TRUE (image.isValid());
        int transparent = 0, opaque = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto alpha = image.getPixelAt (x, y).getAlpha();
                transparent += alpha == 0 ? 1 : 0;
                opaque += alpha == 255 ? 1 : 0;
            }
        const int all = image.getWidth() * image.getHeight();
        EXPECT_LT (transparent, all) << "draws nothing";
        if (picture.name == "lu_bg_fondNEW.png")
            EXPECT_EQ (opaque, all) << "the sky must cover the whole window";
        else
            EXPECT_LT (opaque, all) << "covers its whole place";
    }
}
} // namespace lullora::artwork_test
