// The per-user settings file and the product folders, all under scratch
// folders of the tests' own.

#include "AssetTestFiles.h"

#include "assets/BVGlobalSettings.h"
#include "assets/ProductFolders.h"
#include "assets/SettingKeys.h"

#include <gtest/gtest.h>

namespace lullora
{
namespace
{
using testing::freshFolder;

// The second argument sets the base folder under which the product folder is made; the constructor
// makes that folder but writes no settings file until a save.
TEST (GlobalSettings, FirstRunMakesTheFoldersAndOnlyTheFirstSaveTheFile)
{
    const auto base = freshFolder ("first-run");
    const BVGlobalSettings settings ("Lullora", base);

    // The path is built from the options' library subfolder, folder name and application name.
    const auto folder = base.getChildFile ("Application Support/Brumvale/Lullora");
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (settings.userFolder, folder);
    const auto file = folder.getChildFile ("Lullora.settings");
    EXPECT_EQ (settings.properties->getFile(), file);
    EXPECT_FALSE (file.exists());
    // An unset zoom falls back to defaultZoom, which must read "100".
    EXPECT_EQ (settings.properties->getValue (settings::zoomKey, settings::defaultZoom), "100");

    settings.properties->setValue (settings::zoomKey, "150");
    ASSERT_TRUE (settings.properties->save());
    ASSERT_TRUE (file.existsAsFile());

    // Stored in the framework's compressed format, which begins with "CPRP".
    juce::FileInputStream in (file);
    // readInt reads four bytes little-endian and makeInt packs the characters the same way, so the
    // two agree when the file starts with those characters.
    EXPECT_EQ (in.readInt(), (int) juce::ByteOrder::makeInt ('C', 'P', 'R', 'P'));
}

TEST (GlobalSettings, KeepsItsOptions)
{
    const auto options = BVGlobalSettings::optionsFor ("Lullora");
    EXPECT_EQ (options.applicationName, "Lullora");
    EXPECT_EQ (options.filenameSuffix, ".settings");
    EXPECT_EQ (options.folderName, "Brumvale");
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_FALSE (options.commonToAllUsers);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.doNotSave);
    // Changes are written 3000 ms after the last one unless save is called first.
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsCompressedBinary);
    EXPECT_EQ (options.processLock, nullptr);
}

// Each instance keeps its own copy of the values, so a save by one overwrites the file wholesale,
// and the other sees it only after a reload.
TEST (GlobalSettings, TwoInstancesShareOneFileAndTheLastSaveWins)
{
    const auto base = freshFolder ("two-instances");
    BVGlobalSettings first ("Lullora", base);
    BVGlobalSettings second ("Lullora", base);

    first.properties->setValue (settings::zoomKey, "125");
    ASSERT_TRUE (first.properties->save());
    second.properties->setValue (settings::zoomKey, "175");
    second.properties->setValue (settings::minifiedKey, "1");
    ASSERT_TRUE (second.properties->save());

    EXPECT_EQ (first.properties->getValue (settings::zoomKey), "125") << "unseen until reloaded";
    ASSERT_TRUE (first.properties->reload());
    EXPECT_EQ (first.properties->getValue (settings::zoomKey), "175");
    EXPECT_EQ (first.properties->getValue (settings::minifiedKey), "1");

    // A third instance, as in a new session, reads what was saved last.
    const BVGlobalSettings later ("Lullora", base);
    EXPECT_EQ (later.properties->getValue (settings::zoomKey), "175");
}

TEST (GlobalSettings, LiveInTheUsersConfigFolder)
{
    // The framework's per-user folder is ~/.config; the test run's home is its own.
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    // Stops the test before the settings constructor can make folders in a home that is not the
    // test run's own.
    ASSERT_TRUE (home.getFullPathName().contains ("test-home"));
    EXPECT_EQ (userApplicationDataFolder(), home.getChildFile (".config"));

    // Without a base folder, the settings go under userApplicationDataFolder().
    const BVGlobalSettings settings ("Lullora");
    EXPECT_EQ (settings.userFolder, home.getChildFile (".config/Application Support/Brumvale/Lullora"));
    EXPECT_TRUE (settings.userFolder.isDirectory());
}

// A zoom is accepted only from 20 to 300 inclusive, and a minified flag only as 0 or 1; text that
// reads as no number counts as 0, while "1 " and "01" still read as 1.
TEST (SettingKeys, StoredValuesAreCheckedBeforeUse)
{
    const struct
    {
        const char* stored;
        std::optional<float> zoom;
    } zooms[] = {
        { "100", 100.0f },       { "75", 75.0f },          { "250", 250.0f },         { "20", 20.0f },
        { "300", 300.0f },       { "19.9", std::nullopt }, { "300.5", std::nullopt }, { "10", std::nullopt },
        { "abc", std::nullopt }, { "", std::nullopt },     { "-150", std::nullopt },
    };
    // Each row is checked separately, with the stored text in the failure message.
    for (const auto& [stored, zoom] : zooms)
        EXPECT_EQ (settings::acceptZoom (stored), zoom) << stored;

    const struct
    {
        const char* stored;
        std::optional<bool> minified;
    } minifieds[] = {
        { "0", false },         { "1", true },          { "1 ", true },
        { "01", true },         { "abc", false },       { "2", std::nullopt },
        { "-1", std::nullopt }, { "11", std::nullopt }, { "99999999999999999999999", std::nullopt },
    };
    for (const auto& [stored, minified] : minifieds)
        EXPECT_EQ (settings::acceptMinified (stored), minified) << stored;
}

// The resource is found only when the product folder and the file under it both exist; an empty
// machine folder, another product name or another relative path finds nothing.
TEST (SharedResources, FollowTheProductFolderPieceByPiece)
{
    const auto machine = freshFolder ("machine");
    EXPECT_EQ (findSharedResource ("Lullora", "appdata/Assets.bva", machine), juce::File()) << "no product folder";
    EXPECT_EQ (findSharedResource ("Lullora", "appdata/Assets.bva", juce::File()), juce::File());

    const auto product = machine.getChildFile ("Application Support/Brumvale/Lullora");
    ASSERT_TRUE (product.createDirectory());
    EXPECT_EQ (findSharedResource ("Lullora", "appdata/Assets.bva", machine), juce::File()) << "no appdata";

    const auto archive = product.getChildFile ("appdata/Assets.bva");
    testing::writeBytes (archive, archive::writeArchive ({}));
    EXPECT_EQ (findSharedResource ("Lullora", "appdata/Assets.bva", machine), archive);
    EXPECT_EQ (findSharedResource ("Lullora", "appdata/Other.bva", machine), juce::File());
    EXPECT_EQ (findSharedResource ("Brumvale", "appdata/Assets.bva", machine), juce::File());
}

TEST (SharedResources, TheMachineWideArchiveComesBeforeTheBundledCopy)
{
    // A bundle laid out as the VST3 one: the binary in Contents/<arch>, the copy in Contents/Resources.
    const auto bundle = freshFolder ("bundle").getChildFile ("Lullora.vst3/Contents");
    // The binary sits in an architecture folder, so the bundled copy is reached through its
    // parent's sibling Resources folder.
    const auto binary = bundle.getChildFile ("x86_64-linux/Lullora.so");
    // One zero byte, just so the binary exists as a file.
    testing::writeBytes (binary, { 0 });
    const auto machine = freshFolder ("machine-wide");

    EXPECT_EQ (findAssetArchive (machine, binary), juce::File()) << "neither exists";

    const auto bundled = bundle.getChildFile ("Resources/Assets.bva");
    testing::writeBytes (bundled, archive::writeArchive ({}));
    // With only the bundled copy present, it is the one returned.
    EXPECT_EQ (findAssetArchive (machine, binary), bundled);

    const auto shared = machine.getChildFile ("Application Support/Brumvale/Lullora/appdata/Assets.bva");
    testing::writeBytes (shared, archive::writeArchive ({}));
    // Once the machine-wide archive exists, it wins over the bundled copy, which is still there.
    EXPECT_EQ (findAssetArchive (machine, binary), shared);
}
} // namespace
} // namespace lullora
