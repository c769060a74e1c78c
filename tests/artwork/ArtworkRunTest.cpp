// The generator draws the same bytes on every run, so the archive changes only
// when the drawing code or the fonts do.

#include "GeneratedPictures.h"

#include <gtest/gtest.h>

namespace lullora::artwork_test
{
// Runs the generator into an empty scratch folder and compares every designed picture, byte for
// byte, with the copy the build already put in the artwork folder.
TEST (ArtworkGenerator, SecondRunWritesIdenticalFiles)
{
    const auto folder = juce::File::createTempFile ("lullora-artwork");
    ASSERT_TRUE (folder.createDirectory());

    juce::ChildProcess generator;
    ASSERT_TRUE (generator.start (juce::StringArray { LULLORA_ARTWORK_GENERATOR, "draw", folder.getFullPathName() }));
    // The collected output is kept so that a non-zero exit code prints what the generator said.
    const auto output = generator.readAllProcessOutput();
    // Waits up to 60 seconds for the child to exit.
    ASSERT_TRUE (generator.waitForProcessToFinish (60000));
    ASSERT_EQ (generator.getExitCode(), 0u) << output;

    for (const auto& picture : designedPictures())
    {
        juce::MemoryBlock built, again;
        ASSERT_TRUE (artworkFolder().getChildFile (picture.name).loadFileAsData (built)) << picture.name;
        ASSERT_TRUE (folder.getChildFile (picture.name).loadFileAsData (again)) << picture.name;
        EXPECT_TRUE (built == again) << picture.name << " differs between runs";
    }
    folder.deleteRecursively();
}

TEST (ArtworkGenerator, RefusesAnUnknownCommand)
{
    juce::ChildProcess generator;
    // "paint" is not a command the generator takes, and no folder follows it; the test only
    // requires a non-zero exit.
    ASSERT_TRUE (generator.start (juce::StringArray { LULLORA_ARTWORK_GENERATOR, "paint" }));
    generator.readAllProcessOutput();
    ASSERT_TRUE (generator.waitForProcessToFinish (60000));
    EXPECT_NE (generator.getExitCode(), 0u);
}
} // namespace lullora::artwork_test
