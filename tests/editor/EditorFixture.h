#pragma once

// A processor and its window as a host would have them, with a home folder
// (so a settings file) and an archive of test pictures of the test's own.

#include "editor/LulloAudioProcessorEditor.h"
#include "engine/LulloAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace lullora::test
{
// The pictures of the test archive: a few of the window's names, each at a
// size of its own so the tests can tell them apart.
struct TestPicture
{
    const char* name;
    int width, height;
};
extern const TestPicture testPictures[5];

// Writes the test archive (once per run) and returns it.
juce::File testArchive();

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh processor, prepared at 48 kHz in blocks of 256, whose settings
    // file lives in this test's own folder.
    LulloAudioProcessor& processor();
    LulloAudioProcessorEditor& openEditor (const juce::File& archive = testArchive());
    void closeEditor();

    // One block of 256 samples with these events at its start; returns the
    // block's peak level.
    float processBlock (const std::vector<juce::MidiMessage>& events = {});

    // This test's home stands in for the user's: the settings live under its .config.
    juce::File userConfig() const;

    // The stored settings as another instance would read them.
    juce::String storedValue (const char* key);
    void storeValue (const char* key, const juce::String& value);

    juce::File settingsBase;
    std::unique_ptr<LulloAudioProcessor> processorInstance;
    std::unique_ptr<LulloAudioProcessorEditor> editor;

private:
    juce::String savedHome;
};
} // namespace lullora::test
