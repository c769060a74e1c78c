/*
 * Sets up the world that the editor tests run in: a scratch folder for each process, a small
 * picture archive written once, and for each test a HOME redirected into a folder named after that
 * test, so settings reads and writes land there. The processor is made lazily and prepared at 48
 * kHz in blocks of 256. openEditor closes any earlier window first, so a test holds one window at
 * a time. TearDown closes the window before dropping the processor, resets the desktop-wide scale
 * that the zoom tests change, and puts HOME back.
 */
#include "EditorFixture.h"

#include "AssetTestFiles.h"

#include "assets/AssetArchiveWriter.h"
#include "assets/BVGlobalSettings.h"

#include <cstdlib>

#include <unistd.h>

namespace lullora::test
{
// Each picture is written as a PNG of exactly this width and height, so the tests can recognise a
// loaded picture by its bounds alone.
const TestPicture testPictures[5] = {
    { "lu_spets_1.png", 24, 380 }, { "lu_bg_fondNEW.png", 40, 30 },
    { "lu_star_3.png", 14, 12 },   { "lu_btn_character_modern.png", 56, 46 },
    { "checkbox_on.png", 20, 20 },
};

namespace
{
juce::File scratch (const juce::String& name)
{
    // One folder per test process: ctest runs these tests side by side.
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
        .getChildFile ("lullora-editor-tests")
        .getChildFile (juce::String ((int) ::getpid()))
        .getChildFile (name);
}
} // namespace

juce::File testArchive()
{
    // The static local runs the lambda once per process. The millisecond counter in the folder
    // name keeps that archive apart from any earlier one under the same process folder.
    static const juce::File file = [] {
        std::vector<archive::PackedEntry> entries;
        for (const auto& picture : testPictures)
            entries.push_back (
                { picture.name, testing::pngBytes (picture.width, picture.height, juce::Colours::lightsteelblue) });
        const auto bytes = archive::writeArchive (entries);
        auto archiveFile =
            scratch ("archive-" + juce::String (juce::Time::getMillisecondCounter())).getChildFile ("Assets.bva");
        archiveFile.getParentDirectory().createDirectory();
        archiveFile.replaceWithData (bytes.data(), bytes.size());
        return archiveFile;
    }();
    return file;
}

void EditorTest::SetUp()
{
    // Each test keeps its window settings in a folder of its own, so tests run
    // side by side never share a settings file.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named "Suite.Test" inside the process folder. It is deleted and recreated so
    // that nothing left there before reaches this test.
    settingsBase = scratch (juce::String (info->test_suite_name()) + "." + info->name());
    settingsBase.deleteRecursively();
    settingsBase.createDirectory();
    savedHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    // The last argument of 1 overwrites HOME; userConfig and the settings readers below all
    // resolve under this folder.
    setenv ("HOME", settingsBase.getFullPathName().toRawUTF8(), 1);
}

void EditorTest::TearDown()
{
    // The window was built on this processor, so it is destroyed first.
    closeEditor();
    processorInstance.reset();
    // The global scale is desktop-wide and outlives every window, so a zoom chosen in one test
    // would otherwise carry into the next.
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    setenv ("HOME", savedHome.toRawUTF8(), 1);
}

LulloAudioProcessor& EditorTest::processor()
{
    if (processorInstance == nullptr)
    {
        processorInstance = std::make_unique<LulloAudioProcessor>();
        processorInstance->prepareToPlay (48000.0, 256);
    }
    return *processorInstance;
}

LulloAudioProcessorEditor& EditorTest::openEditor (const juce::File& archive)
{
    closeEditor();
    editor = std::make_unique<LulloAudioProcessorEditor> (processor(), archive);
    return *editor;
}

void EditorTest::closeEditor() { editor.reset(); }

float EditorTest::processBlock (const std::vector<juce::MidiMessage>& events)
{
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    for (const auto& event : events)
        midi.addEvent (event, 0);
    processor().processBlock (buffer, midi);
    // The magnitude is taken over both channels and all 256 samples.
    return buffer.getMagnitude (0, buffer.getNumSamples());
}

juce::File EditorTest::userConfig() const { return settingsBase.getChildFile (".config"); }

juce::String EditorTest::storedValue (const char* key)
{
    const BVGlobalSettings other ("Lullora", userConfig());
    return other.properties->getValue (key, "<none>");
}

void EditorTest::storeValue (const char* key, const juce::String& value)
{
    BVGlobalSettings other ("Lullora", userConfig());
    other.properties->setValue (key, value);
    // Saving at once lets the window, or the next reader, see the value without waiting.
    other.properties->save();
}
} // namespace lullora::test
