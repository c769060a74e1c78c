#pragma once

// Where the product keeps its files outside the plug-in: the machine-wide
// product folder (the asset archive) and the per-user one (the settings file).
// On Linux the machine-wide folder lies under /opt and the per-user one under
// ~/.config (the framework reads no environment variable for it), each
// followed by the same child folders.

#include <juce_core/juce_core.h>

namespace lullora
{
// The product's name, as used for its folders, its settings file and its options.
inline const char* const productName = "Lullora";
inline const char* const makerFolderName = "Brumvale";
inline const char* const supportFolderName = "Application Support";

// The asset archive, relative to the machine-wide product folder, and the name
// of the copy each plug-in bundle carries.
inline const char* const assetArchivePath = "appdata/Assets.bva";
inline const char* const assetArchiveFileName = "Assets.bva";

// "Application Support/Brumvale/<product>" inside an application data folder.
juce::File productFolderIn (const juce::File& applicationDataFolder, const juce::String& product);

juce::File machineApplicationDataFolder();
juce::File userApplicationDataFolder();

// A file in the machine-wide product folder, `relativePath` split at "/".
// Empty when the product folder or any piece of the path does not exist; when
// the product folder is missing nothing further on disk is looked at.
juce::File findSharedResource (const juce::String& product, const juce::String& relativePath);
juce::File findSharedResource (const juce::String& product, const juce::String& relativePath,
                               const juce::File& machineDataFolder);

// The copy of the archive inside the bundle whose binary is `pluginBinary`: a
// VST3 keeps it in Contents/Resources, an LV2 bundle and the standalone app
// beside the binary. Empty when there is none.
juce::File findBundledArchive (const juce::File& pluginBinary);

// The archive the editor opens: the machine-wide one when it is installed,
// otherwise the copy in the plug-in's own bundle, so an install without root
// rights still shows its pictures. Empty when neither exists.
juce::File findAssetArchive();
juce::File findAssetArchive (const juce::File& machineDataFolder, const juce::File& pluginBinary);
} // namespace lullora
