#pragma once

// The per-user settings file, shared by every instance of the plug-in for one
// user: the last save wins. Its keys and how they are read are in
// SettingKeys.h. Message thread only.

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace lullora
{
class BVGlobalSettings
{
public:
    // Creates the per-user product folder (parent first) if it is missing and
    // opens the settings file in it; the file itself appears with the first
    // save. The second form puts the folders under another base, for tests.
    explicit BVGlobalSettings (const juce::String& productName);
    BVGlobalSettings (const juce::String& productName, const juce::File& userApplicationDataFolder);

    // How the settings file is opened and stored.
    static juce::PropertiesFile::Options optionsFor (const juce::String& productName);

    const juce::String productName;
    const juce::File userFolder;
    // Read with reload then getValue; write with setValue then save at once,
    // so another instance sees the choice without the saving delay.
    const std::unique_ptr<juce::PropertiesFile> properties;

    JUCE_DECLARE_NON_COPYABLE (BVGlobalSettings)
};
} // namespace lullora
