/*
 * Turns a bundle path into a plug-in description and then a live instance, trying VST3 and then
 * LV2 in the order the constructor adds them to the shared format manager. describe resolves the
 * path against the working directory. For LV2 it also registers the bundle's parent folder with
 * the format and swaps the path for the URI read from manifest.ttl. load builds on describe, so
 * both report failures through the same error string.
 */
#include "PluginLoader.h"

namespace lullora::host
{
namespace
{
// An LV2 bundle names its plug-in in manifest.ttl: "<uri> a lv2:Plugin".
juce::String lv2UriFromManifest (const juce::File& bundle)
{
    // A missing or unreadable manifest gives an empty string, so neither pass matches and an empty
    // URI comes back, which describe treats as "not this format".
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
    juce::StringArray lines;
    lines.addLines (manifest);
    for (const auto& line : lines)
    {
        const auto trimmed = line.trim();
        if (trimmed.startsWith ("<") && trimmed.contains ("lv2:Plugin"))
            return trimmed.fromFirstOccurrenceOf ("<", false, false).upToFirstOccurrenceOf (">", false, false);
    }
    // Second pass for manifests that put the subject URI on one line and "a lv2:Plugin" on the
    // next.
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].trim().startsWith ("<") && lines[i + 1].contains ("lv2:Plugin"))
            return lines[i].fromFirstOccurrenceOf ("<", false, false).upToFirstOccurrenceOf (">", false, false);
    return {};
}
} // namespace

PluginLoader::PluginLoader()
{
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::LV2PluginFormat());
}

bool PluginLoader::describe (const juce::String& bundlePath, juce::PluginDescription& description, juce::String& error)
{
    const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (bundlePath);
    if (! bundle.exists())
    {
        error = "no such bundle: " + bundle.getFullPathName();
        return false;
    }

    for (auto* format : formats.getFormats())
    {
        juce::String identifier = bundle.getFullPathName();
        // The LV2 format identifies plug-ins by URI rather than by file path, so the identifier is
        // replaced below; a non-directory or a folder without the .lv2 extension is skipped for
        // this format.
        if (dynamic_cast<juce::LV2PluginFormat*> (format) != nullptr)
        {
            if (! bundle.isDirectory() || bundle.getFileExtension() != ".lv2")
                continue;
            // Scanning the bundle's parent folder makes the format aware of this bundle, so the
            // URI lookup in findAllTypesForFile can resolve.
            format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false,
                                           false);
            identifier = lv2UriFromManifest (bundle);
        }
        if (identifier.isEmpty() || ! format->fileMightContainThisPluginType (identifier))
            continue;

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, identifier);
        if (! found.isEmpty())
        {
            // A bundle holding several plug-ins yields only the first one found.
            description = *found.getFirst();
            return true;
        }
    }
    error = "no VST3 or LV2 plug-in found in " + bundle.getFullPathName();
    return false;
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (const juce::String& bundlePath, double sampleRate,
                                                               int blockSize, juce::String& error)
{
    juce::PluginDescription description;
    if (! describe (bundlePath, description, error))
        return nullptr;
    auto instance = formats.createPluginInstance (description, sampleRate, blockSize, error);
    // A format may fail without setting a message, so callers always get some text with a null
    // result.
    if (instance == nullptr && error.isEmpty())
        error = "the plug-in could not be instantiated";
    return instance;
}
} // namespace lullora::host
