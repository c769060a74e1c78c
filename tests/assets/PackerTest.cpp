// The packer as the build runs it, and the copies of its archive that the
// built bundles carry.

#include "AssetTestFiles.h"

#include "assets/BVAssetManager.h"
#include "assets/ProductFolders.h"

#include <gtest/gtest.h>

namespace lullora
{
namespace
{
using testing::freshFolder;

// The exit code stays -1 when the packer could not be started.
struct PackerRun
{
    int exitCode = -1;
    juce::String output;
};

PackerRun runPacker (const juce::StringArray& arguments)
{
    juce::StringArray command { LULLORA_ASSET_PACKER };
    command.addArray (arguments);
    juce::ChildProcess process;
    PackerRun run;
    // Both streams are captured, since the refusal messages checked below may come on either.
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    run.output = process.readAllProcessOutput();
    // Waits up to 30 seconds; the exit code is read afterwards even if the wait timed out.
    process.waitForProcessToFinish (30000);
    run.exitCode = (int) process.getExitCode();
    return run;
}

TEST (AssetPacker, PacksFilesTheReaderDecodesAndListsThem)
{
    const auto folder = freshFolder ("pack");
    const auto wide = folder.getChildFile ("wide.png");
    const auto tall = folder.getChildFile ("tall.png");
    testing::writeBytes (wide, testing::pngBytes (40, 10, juce::Colours::red));
    testing::writeBytes (tall, testing::pngBytes (6, 30, juce::Colours::blue));
    const auto archiveFile = folder.getChildFile ("Assets.bva");

    // The "pack" command takes the archive path followed by the input files, which are stored
    // under their file names.
    const auto packed = runPacker (
        { "pack", archiveFile.getFullPathName(), wide.getFullPathName(), tall.getFullPathName() });
    ASSERT_EQ (packed.exitCode, 0) << packed.output;

    BVAssetManager assets (archiveFile, true);
    const auto wideImage = loadImageAsset (assets, "wide.png");
    const auto tallImage = loadImageAsset (assets, "tall.png");
    ASSERT_FALSE (wideImage.isNull());
    ASSERT_FALSE (tallImage.isNull());
    EXPECT_EQ (wideImage.getBounds(), juce::Rectangle<int> (40, 10));
    EXPECT_EQ (tallImage.getBounds(), juce::Rectangle<int> (6, 30));
    EXPECT_EQ (tallImage.getPixelAt (2, 20), juce::Colours::blue);

    // Names in the order given, payloads right after the 32 + 2 x 72 byte directory.
    const auto listed = runPacker ({ "list", archiveFile.getFullPathName() });
    ASSERT_EQ (listed.exitCode, 0) << listed.output;
    // The listing is a header line with the count, then one line per entry in packing order.
    const auto lines = juce::StringArray::fromLines (listed.output.trim());
    ASSERT_EQ (lines.size(), 3) << listed.output;
    EXPECT_EQ (lines[0], "2 entries");
    EXPECT_TRUE (lines[1].endsWith ("  wide.png"));
    EXPECT_TRUE (lines[1].contains (" 176 ")) << lines[1];
    EXPECT_TRUE (lines[2].endsWith ("  tall.png"));
}

TEST (AssetPacker, RefusesWhatCannotBePackedAndLeavesNoArchive)
{
    const auto folder = freshFolder ("refuse");
    const auto good = folder.getChildFile ("good.png");
    testing::writeBytes (good, { 1, 2, 3, 4, 5 });
    // 60 n's plus ".png" make a 64-byte name, one over the limit.
    const auto longName = folder.getChildFile (juce::String::repeatedString ("n", 60) + ".png"); // 64 bytes
    testing::writeBytes (longName, { 1 });
    const auto longestName = folder.getChildFile (juce::String::repeatedString ("n", 59) + ".png"); // 63 bytes
    testing::writeBytes (longestName, { 1 });
    // This is the same file name in another folder; entries are named by file name alone, so it
    // clashes with good.png.
    const auto twin = folder.getChildFile ("twin/good.png");
    testing::writeBytes (twin, { 9 });

    const struct
    {
        juce::StringArray inputs;
        const char* complaint;
    } cases[] = {
        { { good.getFullPathName(), longName.getFullPathName() }, "at most 63 bytes" },
        { { good.getFullPathName(), twin.getFullPathName() }, "used twice" },
        { { good.getFullPathName(), folder.getChildFile ("absent.png").getFullPathName() }, "cannot read" },
        { { good.getFullPathName(), folder.getFullPathName() }, "cannot read" },
    };

    for (const auto& [inputs, complaint] : cases)
    {
        const auto archiveFile = folder.getChildFile ("Assets.bva");
        juce::StringArray arguments { "pack", archiveFile.getFullPathName() };
        arguments.addArray (inputs);
        const auto run = runPacker (arguments);
        // Each case exits with 1, names the problem, and leaves no archive, even though good.png
        // alone could be packed.
        EXPECT_EQ (run.exitCode, 1) << complaint;
        EXPECT_TRUE (run.output.contains (complaint)) << run.output;
        EXPECT_FALSE (archiveFile.exists()) << complaint;
    }

    const auto archiveFile = folder.getChildFile ("Assets.bva");
    // A 63-byte name, the longest that fits, is packed.
    const auto run = runPacker ({ "pack", archiveFile.getFullPathName(), longestName.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.output;

    const auto damaged = folder.getChildFile ("damaged.bva");
    // Eight bytes whose count word says 9 entries, with no directory after it; listing must fail.
    testing::writeBytes (damaged, { 'r', 'a', 'v', 'b', 9, 0, 0, 0 });
    EXPECT_EQ (runPacker ({ "list", damaged.getFullPathName() }).exitCode, 1);
}

TEST (AssetPacker, EveryBuiltBundleCarriesTheArchive)
{
    const juce::File built (LULLORA_ASSET_ARCHIVE);
    ASSERT_TRUE (built.existsAsFile());

    const juce::File vst3 (LULLORA_VST3_BUNDLE);
    const juce::File lv2 (LULLORA_LV2_BUNDLE);
    // The search runs recursively under Contents because the binary sits in an architecture-named
    // folder; exactly one binary must exist.
    const auto vst3Binaries = vst3.getChildFile ("Contents").findChildFiles (juce::File::findFiles, true, "Lullora.so");
    ASSERT_EQ (vst3Binaries.size(), 1);
    const juce::File binaries[] = {
        vst3Binaries[0],
        lv2.getChildFile ("libLullora.so"),
        juce::File (LULLORA_STANDALONE_APP),
    };

    // An empty machine folder, so findAssetArchive can only answer with the copy next to each
    // binary.
    const auto noMachineFolder = freshFolder ("no-machine-folder");
    for (const auto& binary : binaries)
    {
        const auto copy = findAssetArchive (noMachineFolder, binary);
        EXPECT_TRUE (copy.existsAsFile()) << binary.getFullPathName();
        // The copy must match the built archive byte for byte, not merely exist.
        EXPECT_TRUE (copy.hasIdenticalContentTo (built)) << copy.getFullPathName();
    }
}
} // namespace
} // namespace lullora
