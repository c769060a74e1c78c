// snapshot: opens the loaded plug-in's own editor in a window, as a host does,
// optionally plays notes, clicks a tooth of the comb and sets parameters or
// the stored zoom, lets it run for a while, and writes a PNG of the window.

#include "Commands.h"
#include "EditorWindow.h"
#include "HostedParameters.h"
#include "PluginLoader.h"
#include "ScreenAccess.h"
#include "WavFile.h"

#include "assets/BVGlobalSettings.h"
#include "assets/ProductFolders.h"
#include "assets/SettingKeys.h"
#include "widgets/ToothGeometry.h"

#include <cmath>
#include <iostream>
#include <vector>

namespace lullora::host
{
namespace
{
// The editor width the click coordinates are given in; clicks are scaled by the editor's real
// width over this.
constexpr int designedWidth = 880;
using lullora::musicBoxX;
using lullora::musicBoxY;

// Plays the plug-in block by block at about the pace of real time, letting
// the editor's timer run between blocks, and keeps what it renders.
class Playback
{
public:
    // rendered holds longestSeconds plus one block, so a last full block still fits; the buffer is
    // cleared so unwritten samples read as silence.
    Playback (juce::AudioPluginInstance& pluginToPlay, double rateToUse, int blockSizeToUse, double longestSeconds)
        : plugin (pluginToPlay),
          rate (rateToUse),
          blockSize (blockSizeToUse),
          rendered (2, (int) std::ceil (longestSeconds * rateToUse) + blockSizeToUse),
          block (2, blockSizeToUse)
    {
        rendered.clear();
    }

    // notes is taken by value and cleared after the first block, so the events reach the plug-in
    // once, at that block's start.
    void play (int milliseconds, juce::MidiBuffer notes = {})
    {
        // 400 ms at 48000 Hz with 512-sample blocks is 19200 / 512 = 37.5, rounded up to 38
        // blocks; at least one block runs even for 0 ms.
        const auto blocks = juce::jmax (1, (int) std::ceil (milliseconds * 0.001 * rate / blockSize));
        for (int i = 0; i < blocks; ++i)
        {
            block.clear();
            plugin.processBlock (block, notes);
            notes.clear();
            // Once the buffer is full, blocks are still processed so the plug-in and editor keep
            // running, but their audio is dropped.
            if (written + blockSize <= rendered.getNumSamples())
            {
                for (int c = 0; c < 2; ++c)
                    rendered.copyFrom (c, written, block, c, 0, blockSize);
                written += blockSize;
            }
            // About one block's duration between blocks: 512 samples at 48000 Hz gives 10 ms.
            pumpMessages (juce::jmax (1, (int) (1000.0 * blockSize / rate)));
        }
    }

    // Only the written part is returned, so the WAV ends where the kept audio ends.
    juce::AudioBuffer<float> audio() const
    {
        juce::AudioBuffer<float> result (2, written);
        for (int c = 0; c < 2; ++c)
            result.copyFrom (c, 0, rendered, c, 0, written);
        return result;
    }

private:
    juce::AudioPluginInstance& plugin;
    double rate;
    int blockSize;
    juce::AudioBuffer<float> rendered, block;
    int written = 0;
};

// Writes the stored zoom or minified view that the editor reads when it opens.
void storeWindowSettings (const CommandLine& options)
{
    // With neither option given nothing is written, leaving the stored settings as they were.
    if (! options.has ("zoom") && ! options.has ("minified"))
        return;
    lullora::BVGlobalSettings settings (lullora::productName);
    if (options.has ("zoom"))
        settings.properties->setValue (lullora::settings::zoomKey, options.text ("zoom"));
    if (options.has ("minified"))
        settings.properties->setValue (lullora::settings::minifiedKey, options.text ("minified"));
    settings.properties->save();
}

// The middle of a tooth's area in the editor's own pixels.
juce::Point<float> toothCentre (int tooth)
{
    const auto area = lullora::toothHitRect (tooth);
    // The tooth's hit rectangle is offset by the music box's position, giving its centre in the
    // editor's designed coordinates.
    return { musicBoxX + area.x + area.width / 2.0f, musicBoxY + area.y + area.height / 2.0f };
}

juce::MidiBuffer noteOns (const juce::String& list, int velocity)
{
    juce::MidiBuffer notes;
    for (const auto& note : juce::StringArray::fromTokens (list, ",", ""))
        if (note.trim().isNotEmpty())
            notes.addEvent (juce::MidiMessage::noteOn (1, note.trim().getIntValue(), (juce::uint8) velocity), 0);
    return notes;
}
} // namespace

int runSnapshot (const CommandLine& options)
{
    const auto path = options.text ("plugin");
    const auto outPath = options.text ("out");
    const double rate = options.number ("rate", 48000.0);
    const int blockSize = options.whole ("block", 512);
    const int waitMs = options.whole ("wait", 500);
    const int tooth = options.whole ("click-tooth", -1);
    // -1 means no tooth click; only the upper bound is checked, and any negative value skips the
    // click.
    if (path.isEmpty() || outPath.isEmpty() || rate <= 0.0 || blockSize <= 0 || waitMs < 0 || tooth >= lullora::toothCount)
    {
        std::cerr
            << "snapshot needs --plugin <bundle> --out <window.png> [--notes 31,62,96] [--velocity 100]"
               " [--click-tooth 0..65] [--click-at x,y] [--zoom percent] [--minified 0|1] [--wait ms] [--audio out.wav]"
               " [--rate Hz] [--block n] [--set ID=value ...]\n";
        return 2;
    }
    // Checked before loading, since opening the editor window and capturing pixels need an X
    // display.
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        std::cerr << "snapshot needs a display: run it under xvfb-run\n";
        return 1;
    }

    juce::String error;
    PluginLoader loader;
    auto instance = loader.load (path, rate, blockSize, error);
    if (instance == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }
    if (! HostedParameters::applyAssignments (*instance, options.all ("set"), error))
    {
        std::cerr << error << "\n";
        return 2;
    }
    storeWindowSettings (options);
    instance->prepareToPlay (rate, blockSize);

    // Capacity covers the 400 ms settle, notes and clicks plus the wait: --wait 500 gives 2 + 2.5
    // = 4.5 s, 216000 samples plus one block at 48000 Hz.
    Playback playback (*instance, rate, blockSize, 2.0 + (waitMs + 2000) / 1000.0);
    // The editor is destroyed here, not by the window, so editorBeingDeleted must be called before
    // reset below.
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    if (editor == nullptr)
    {
        std::cerr << "the plug-in offers no editor\n";
        return 1;
    }

    juce::Image picture;
    {
        // The window lives only in this scope, so it is gone before the editor it shows is
        // destroyed.
        EditorWindow window (*editor);
        playback.play (400); // the window maps and the editor settles

        if (options.has ("notes"))
            playback.play (50, noteOns (options.text ("notes"), options.whole ("velocity", 100)));

        // Clicks land where a user would click the window at its current zoom.
        std::vector<juce::Point<float>> clicks;
        if (tooth >= 0)
            clicks.push_back (toothCentre (tooth));
        for (const auto& point : options.all ("click-at"))
        {
            const auto xy = juce::StringArray::fromTokens (point, ",", "");
            // A point with no comma reads its missing y as 0.
            clicks.push_back ({ xy[0].getFloatValue(), xy[1].getFloatValue() });
        }
        // An editor 1320 pixels wide gives a scale of 1.5, so (100, 40) becomes (150, 60) from the
        // editor's top-left on screen.
        const float scale = (float) editor->getWidth() / (float) designedWidth;
        for (const auto& click : clicks)
        {
            if (! ScreenAccess::click (editor->getScreenPosition() + (click * scale).roundToInt()))
            {
                std::cerr << "the display cannot take a simulated click\n";
                return 1;
            }
            playback.play (100);
        }

        playback.play (waitMs);
        // Captured while the window is still open, from the editor's bounds on screen.
        picture = ScreenAccess::capture (editor->getScreenBounds());
    }
    instance->editorBeingDeleted (editor.get());
    editor.reset();
    instance->releaseResources();

    if (picture.isNull())
    {
        std::cerr << "cannot read the window's pixels from the display\n";
        return 1;
    }

    const auto outFile = juce::File::getCurrentWorkingDirectory().getChildFile (outPath);
    // JUCE's FileOutputStream writes at the end of an existing file, so the old file is removed
    // first.
    outFile.deleteFile();
    juce::FileOutputStream stream (outFile);
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (picture, stream))
    {
        std::cerr << "cannot write " << outFile.getFullPathName() << "\n";
        return 1;
    }
    std::cout << "wrote " << outFile.getFullPathName() << ": " << picture.getWidth() << " x " << picture.getHeight() << "\n";

    if (options.has ("audio"))
    {
        const auto audioFile = juce::File::getCurrentWorkingDirectory().getChildFile (options.text ("audio"));
        // The audio is only what Playback kept, up to its capacity, not every block processed.
        if (! writeWav (audioFile, playback.audio(), rate, error))
        {
            std::cerr << error << "\n";
            return 1;
        }
        std::cout << "wrote " << audioFile.getFullPathName() << "\n";
    }
    return 0;
}
} // namespace lullora::host
