// The built VST3's window as a host shows it: the host tool loads the bundle,
// opens the plug-in's own editor under a virtual display, plays or clicks, and
// hands back a picture of the window and the sound it made.

#include "assets/ProductFolders.h"
#include "widgets/ToothGeometry.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace lullora
{
namespace
{
struct Snapshot
{
    juce::Image picture;
    float peak = -1.0f;
    juce::String output;
};

// One folder per test process: ctest runs these tests side by side.
juce::File scratchFolder()
{
    static const auto folder = [] {
        auto made = juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getChildFile ("lullora-window-tests")
                        .getChildFile (juce::String ((int) ::getpid()));
        made.deleteRecursively();
        made.createDirectory();
        return made;
    }();
    return folder;
}

Snapshot snapshot (const juce::String& name, const juce::StringArray& extra, const char* bundle = LULLORA_VST3_BUNDLE)
{
    const auto png = scratchFolder().getChildFile (name + ".png");
    const auto wav = scratchFolder().getChildFile (name + ".wav");
    png.deleteFile();
    wav.deleteFile();

    // A home of the run's own: no stored zoom or minified view from elsewhere.
    const auto home = scratchFolder().getChildFile ("home");
    home.deleteRecursively();
    home.createDirectory();

    juce::StringArray command { "env",
                                "HOME=" + home.getFullPathName(),
                                LULLORA_XVFB_RUN,
                                "-a",
                                "-s",
                                "-screen 0 1280x1024x24",
                                LULLORA_HOST_TOOL,
                                "snapshot",
                                "--plugin",
                                bundle,
                                "--out",
                                png.getFullPathName(),
                                "--audio",
                                wav.getFullPathName() };
    command.addArray (extra);

    Snapshot result;
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;
    result.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);

    result.picture = juce::ImageFileFormat::loadFrom (png);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    if (std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (wav)); reader != nullptr)
    {
        juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        result.peak = audio.getMagnitude (0, audio.getNumSamples());
    }
    return result;
}

// The largest difference of any colour channel between two pictures within an area.
int largestDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int largest = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()) });
        }
    return largest;
}

// Tooth `i`'s area in the window, where its glow and beam show.
juce::Rectangle<int> toothArea (int i)
{
    const auto hit = toothHitRect (i);
    return juce::Rectangle<float> ((float) musicBoxX + hit.x, (float) musicBoxY + hit.y, hit.width, hit.height)
        .toNearestInt();
}

class WindowSnapshot : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { idle = new Snapshot (snapshot ("idle", { "--wait", "300" })); }
    static void TearDownTestSuite()
    {
        delete idle;
        idle = nullptr;
    }
    static Snapshot* idle;
};

Snapshot* WindowSnapshot::idle = nullptr;

TEST_F (WindowSnapshot, TheWindowOpensWithItsPictures)
{
    ASSERT_FALSE (idle->picture.isNull()) << idle->output;
    EXPECT_EQ (idle->picture.getBounds(), juce::Rectangle<int> (880, 600));
    EXPECT_EQ (idle->peak, 0.0f) << "nothing plays by itself";

    // Not one flat colour: the sky, the comb and the steel teeth are there. The
    // test home has no machine-wide archive, so they came from the bundle's own copy.
    if (findSharedResource (productName, assetArchivePath) != juce::File())
        GTEST_SKIP() << "a machine-wide archive is installed; the bundle's copy is not what shows";
    const auto sky = idle->picture.getPixelAt (440, 450);
    const auto tooth = idle->picture.getPixelAt (toothArea (0).getCentreX(), 200);
    EXPECT_GT (tooth.getBrightness(), 0.5f) << "a steel tooth";
    EXPECT_LT (sky.getBrightness(), 0.6f) << "the night sky";
    EXPECT_GT (sky.getBlue(), sky.getRed()) << "the night sky";
}

TEST_F (WindowSnapshot, TheLv2BundleOpensTheSameWindow)
{
    const auto lv2 = snapshot ("lv2", { "--wait", "300" }, LULLORA_LV2_BUNDLE);
    ASSERT_FALSE (lv2.picture.isNull()) << lv2.output;
    ASSERT_FALSE (idle->picture.isNull());
    EXPECT_EQ (lv2.picture.getBounds(), idle->picture.getBounds());
    EXPECT_LT (largestDifference (lv2.picture, idle->picture, lv2.picture.getBounds()), 8);
}

TEST_F (WindowSnapshot, AHostNoteLightsItsTooth)
{
    const auto played = snapshot ("note", { "--notes", "40", "--velocity", "110", "--wait", "150" });
    ASSERT_FALSE (played.picture.isNull()) << played.output;
    ASSERT_FALSE (idle->picture.isNull());
    EXPECT_GT (played.peak, 0.001f);
    EXPECT_GT (largestDifference (played.picture, idle->picture, toothArea (9)), 40) << "tooth 9 glows";
    EXPECT_LT (largestDifference (played.picture, idle->picture, toothArea (40)), 8) << "tooth 40 rests";
}

TEST_F (WindowSnapshot, AClickOnAToothMakesSound)
{
    const auto clicked = snapshot ("click", { "--click-tooth", "20", "--wait", "600" });
    ASSERT_FALSE (clicked.picture.isNull()) << clicked.output;
    EXPECT_GT (clicked.peak, 0.01f) << clicked.output;
    EXPECT_GT (largestDifference (clicked.picture, idle->picture, toothArea (20).withBottom (300)), 40);
}
} // namespace
} // namespace lullora
