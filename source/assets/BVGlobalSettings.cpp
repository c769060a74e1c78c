/*
 * Builds the per-user settings holder: it makes the product folder under a per-user base folder
 * and opens a properties file named after the product inside it. The folder is made before the
 * properties file object is built, because the members are initialised in declaration order
 * (productName, userFolder, properties), so the file path can be taken from userFolder.
 */
#include "assets/BVGlobalSettings.h"

#include "assets/ProductFolders.h"

namespace lullora
{
namespace
{
juce::File createdUserFolder (const juce::File& base, const juce::String& product)
{
    // Failures are not reported: the settings then live in memory only.
    const auto folder = productFolderIn (base, product);
    // The parent is the maker folder: "<base>/Application Support/Brumvale".
    const auto makerFolder = folder.getParentDirectory();
    if (! makerFolder.exists())
        makerFolder.createDirectory();
    if (! folder.exists())
        folder.createDirectory();
    return folder;
}
} // namespace

// Delegates with the real per-user application data folder as base.
BVGlobalSettings::BVGlobalSettings (const juce::String& name) : BVGlobalSettings (name, userApplicationDataFolder()) {}

BVGlobalSettings::BVGlobalSettings (const juce::String& name, const juce::File& userApplicationDataFolderToUse)
    : productName (name),
      userFolder (createdUserFolder (userApplicationDataFolderToUse, name)),
      properties (std::make_unique<juce::PropertiesFile> (userFolder.getChildFile (name + ".settings"), optionsFor (name)))
{
}

// Per-user, case-sensitive keys, compressed binary storage, no inter-process lock, and a 3000 ms
// delay before an unforced save.
juce::PropertiesFile::Options BVGlobalSettings::optionsFor (const juce::String& name)
{
    juce::PropertiesFile::Options options;
    options.applicationName = name;
    options.filenameSuffix = ".settings";
    options.folderName = makerFolderName;
    options.osxLibrarySubFolder = supportFolderName;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.processLock = nullptr;
    return options;
}
} // namespace lullora
