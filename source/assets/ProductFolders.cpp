/*
 * Resolves the product's folders and the asset archive on disk. The machine-wide and per-user
 * bases come from the framework's special locations, and productFolderIn appends the same three
 * child folders to either. findAssetArchive prefers the shared copy found by findSharedResource
 * and falls back to the copy in the plug-in's bundle.
 */
#include "assets/ProductFolders.h"

#include <unistd.h>

namespace lullora
{
namespace
{
// Uses access with F_OK, so a file and a folder both count; an empty path counts as missing
// without asking the system.
bool exists (const juce::File& file)
{
    const auto path = file.getFullPathName();
    return path.isNotEmpty() && ::access (path.toRawUTF8(), F_OK) == 0;
}
} // namespace

juce::File productFolderIn (const juce::File& applicationDataFolder, const juce::String& product)
{
    // For a base B and product "Lullora" this gives B/Application Support/Brumvale/Lullora.
    return applicationDataFolder.getChildFile (supportFolderName).getChildFile (makerFolderName).getChildFile (product);
}

juce::File machineApplicationDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
}

juce::File userApplicationDataFolder() { return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory); }

juce::File findSharedResource (const juce::String& product, const juce::String& relativePath)
{
    return findSharedResource (product, relativePath, machineApplicationDataFolder());
}

juce::File findSharedResource (const juce::String& product, const juce::String& relativePath,
                               const juce::File& machineDataFolder)
{
    // The product folder is checked before any piece of the relative path, so a missing folder
    // ends the search at once.
    auto path = productFolderIn (machineDataFolder, product);
    if (! exists (path))
        return {};

    // With "appdata/Assets.bva" the loop checks ".../Lullora/appdata" and then
    // ".../Lullora/appdata/Assets.bva", stopping at the first piece that is missing.
    for (const auto& piece : juce::StringArray::fromTokens (relativePath, "/", ""))
    {
        path = path.getChildFile (piece);
        if (! exists (path))
            return {};
    }
    return path;
}

juce::File findBundledArchive (const juce::File& pluginBinary)
{
    const auto binaryFolder = pluginBinary.getParentDirectory();
    // Checked in this order: for a binary in Bundle/Contents/<arch>/, first
    // Bundle/Contents/Resources/Assets.bva, then Assets.bva beside the binary. Only regular files
    // match, not folders.
    for (const auto& candidate : { binaryFolder.getSiblingFile ("Resources").getChildFile (assetArchiveFileName),
                                   binaryFolder.getChildFile (assetArchiveFileName) })
        if (candidate.existsAsFile())
            return candidate;
    return {};
}

juce::File findAssetArchive()
{
    return findAssetArchive (machineApplicationDataFolder(),
                             juce::File::getSpecialLocation (juce::File::currentExecutableFile));
}

juce::File findAssetArchive (const juce::File& machineDataFolder, const juce::File& pluginBinary)
{
    const auto shared = findSharedResource (productName, assetArchivePath, machineDataFolder);
    // An empty File from the shared search means it failed, so the bundled copy is tried.
    return shared != juce::File() ? shared : findBundledArchive (pluginBinary);
}
} // namespace lullora
