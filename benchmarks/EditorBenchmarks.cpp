// lullora_editor_benchmarks: the window's speed and memory, headless, painted
// the way a host's window paints it (the component into an image, scaled for
// the zoom, clipped to what was marked dirty).
//
//  - Opening: the editor constructed with every picture decoded, then one full
//    paint of the window; next to the archive opened and its 87 pictures
//    decoded alone.
//  - The 16 ms timer: every tooth of the comb animating and 200 stars on the
//    canvas; one tick is the timer callback plus the paint of the areas it
//    marked dirty, at 100 % and 200 % zoom; next to a plain fill of the whole
//    window at the same zoom. The timer callback alone, and each layer of the
//    window painted alone under a busy tick's clip, show where a tick goes.
//  - Memory: measured once before the benchmarks, around the construction of
//    an editor (see measureMemory).
//
// The run gets a home folder of its own, so the stored zoom and minified view
// of the real user never change what is measured.

#include "BenchmarkFlags.h"
#include "assets/BVAssetManager.h"
#include "editor/LulloAudioProcessorEditor.h"
#include "engine/LulloAudioProcessor.h"
#include "widgets/BVBackgroundElement.h"
#include "widgets/ToothGeometry.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

//==============================================================================
// Every allocation through operator new is counted with the size the heap
// really gave it, so that the bytes still held after a piece of work are the
// bytes it allocated through new and did not free. (The framework's pixel
// buffers come from malloc directly: they are counted by the heap's own
// figures, see measureMemory.)
namespace
{
std::atomic<long long> bytesHeldThroughNew { 0 };

void* countedAllocation (std::size_t size)
{
    void* block = std::malloc (size == 0 ? 1 : size);
    if (block != nullptr)
        bytesHeldThroughNew.fetch_add ((long long) malloc_usable_size (block), std::memory_order_relaxed);
    return block;
}

void countedRelease (void* block) noexcept
{
    if (block == nullptr)
        return;
    bytesHeldThroughNew.fetch_sub ((long long) malloc_usable_size (block), std::memory_order_relaxed);
    std::free (block);
}
} // namespace

void* operator new (std::size_t size)
{
    if (void* block = countedAllocation (size))
        return block;
    throw std::bad_alloc();
}
void* operator new[] (std::size_t size)
{
    if (void* block = countedAllocation (size))
        return block;
    throw std::bad_alloc();
}
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation (size); }
void operator delete (void* block) noexcept { countedRelease (block); }
void operator delete[] (void* block) noexcept { countedRelease (block); }
void operator delete (void* block, std::size_t) noexcept { countedRelease (block); }
void operator delete[] (void* block, std::size_t) noexcept { countedRelease (block); }
void operator delete (void* block, const std::nothrow_t&) noexcept { countedRelease (block); }
void operator delete[] (void* block, const std::nothrow_t&) noexcept { countedRelease (block); }

//==============================================================================
namespace lullora
{
namespace
{
constexpr int starCount = 200;
constexpr int ticksBetweenStrikes = 50; // the quickest tooth rings for about 67 ticks
constexpr double openGoalMilliseconds = 150.0;
constexpr double tickGoalMicroseconds = 2000.0;
constexpr int zoomPercentages[] = { 100, 200 };

const juce::File archiveFile { LULLORA_ASSET_ARCHIVE };

// One processor for the whole run: a host has it before any window opens.
LulloAudioProcessor* processor = nullptr;

std::string decodeName() { return "EditorOpen/decode_archive_only"; }
std::string openName (int zoom) { return "EditorOpen/zoom:" + std::to_string (zoom); }
std::string fillName (int zoom) { return "EditorTick/reference_window_fill/zoom:" + std::to_string (zoom); }
std::string callbackName() { return "EditorTick/timer_callback_only"; }
std::string tickName (int zoom) { return "EditorTick/zoom:" + std::to_string (zoom); }

// Every picture the window shows, as the editor and its zoom control load them.
std::vector<std::string> windowPictureNames()
{
    std::vector<std::string> names { "lu_bg_fondNEW.png", "lu_bg_brus_overlay.png", "lu_bg_rundad_metalcomb.png",
                                     "lu_bg_logo_labels_tracks.png" };
    for (int i = 1; i <= lullora::StarCanvas::starImageCount; ++i)
        names.push_back ("lu_star_" + std::to_string (i) + ".png");
    for (int i = 1; i <= lullora::toothCount; ++i)
        names.push_back ("lu_spets_" + std::to_string (i) + ".png");
    for (const char* name :
         { "lu_btn_character_eternal.png", "lu_btn_character_antique.png", "lu_btn_character_vintage.png",
           "lu_btn_character_modern.png", "lu_btn_smallbox_active.png", "lu_btn_bigbox_active.png",
           "lu_btn_level_fadercap.png", "lu_btn_zoom.png", "lu_btn_zoom_click.png", "checkbox_off.png", "checkbox_on.png" })
        names.push_back (name);
    return names;
}

// Opens the window as a host does: made, then shown.
std::unique_ptr<LulloAudioProcessorEditor> openEditor()
{
    auto editor = std::make_unique<LulloAudioProcessorEditor> (*processor, archiveFile);
    editor->setVisible (true);
    return editor;
}

// What a host window's backing store holds: the window's pixels at the zoom.
juce::Image windowImage (const juce::Component& window, float scale)
{
    return { juce::Image::ARGB, juce::roundToInt ((float) window.getWidth() * scale),
             juce::roundToInt ((float) window.getHeight() * scale), true };
}

// Paints the window into its backing store at the zoom, clipped to `areas`
// (window coordinates), the way the window's peer answers repaint requests.
void paintWindow (juce::Component& window, juce::Image& target, float scale, const juce::RectangleList<int>& areas)
{
    juce::RectangleList<int> pixels;
    for (const auto& area : areas)
        pixels.add ((area.toFloat() * scale).getSmallestIntegerContainer());
    juce::Graphics g (target);
    g.reduceClipRegion (pixels);
    g.addTransform (juce::AffineTransform::scale (scale));
    window.paintEntireComponent (g, true);
}

void paintWholeWindow (juce::Component& window, juce::Image& target, float scale)
{
    paintWindow (window, target, scale, juce::RectangleList<int> (window.getLocalBounds()));
}

// Keeps the areas the window and its children ask to have repainted, as the
// window's peer would, instead of passing them on (a headless window has no peer).
class DirtyAreas : public juce::CachedComponentImage
{
public:
    explicit DirtyAreas (juce::Component& windowToWatch) : window (windowToWatch) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.add (window.getLocalBounds());
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area.getIntersection (window.getLocalBounds()));
        return false;
    }
    void releaseResources() override {}

    juce::Component& window;
    juce::RectangleList<int> areas;
};

//==============================================================================
void decodeArchiveOnly (benchmark::State& state)
{
    const auto names = windowPictureNames();
    std::vector<juce::Image> pictures;
    pictures.reserve (names.size());
    for (auto _ : state)
    {
        lullora::BVAssetManager assets (archiveFile, true);
        for (const auto& name : names)
            pictures.push_back (lullora::loadImageAsset (assets, name.c_str()));

        state.PauseTiming();
        int decoded = 0;
        for (const auto& picture : pictures)
            decoded += picture.isValid() ? 1 : 0;
        if (decoded != (int) names.size())
            state.SkipWithError ("a picture of the window is missing from the archive");
        pictures.clear();
        state.ResumeTiming();
    }
}

void openWindow (benchmark::State& state, float scale)
{
    juce::Image target;
    for (auto _ : state)
    {
        auto editor = openEditor();
        if (target.getWidth() != (int) ((float) editor->getWidth() * scale))
        {
            state.PauseTiming();
            target = windowImage (*editor, scale); // the host's, made once
            state.ResumeTiming();
        }
        paintWholeWindow (*editor, target, scale);
        benchmark::DoNotOptimize (target.getPixelData());

        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

// Notes spread over the comb and over the six star pictures (by velocity).
void addStars (LulloAudioProcessorEditor& editor, int count)
{
    auto& canvas = editor.starCanvas;
    for (int k = 0; k < count; ++k)
    {
        const int tooth = (k * 37) % lullora::toothCount;
        const auto velocity = (juce::uint8) (1 + (k * 53) % 127);
        canvas.addStar (lullora::lowestToothNote + tooth, false, velocity, editor.musicBox.getToothAnchor (tooth), 0.0f,
                        canvas.getHeight());
    }
}

void strikeEveryTooth (lullora::MusicBox& box)
{
    for (int i = 0; i < lullora::toothCount; ++i)
        box.strikeTooth (i);
}

// A window in the middle of a busy passage: every tooth ringing, 200 stars
// at different heights below the comb, its repaints caught.
struct BusyWindow
{
    explicit BusyWindow (float scaleToUse) : scale (scaleToUse)
    {
        editor->stopTimer(); // the benchmark calls the timer itself
        dirty = new DirtyAreas (*editor);
        editor->setCachedComponentImage (dirty); // the window owns it from here
        target = windowImage (*editor, scale);
        paintWholeWindow (*editor, target, scale);

        // The stars arrive over time, so they lie at different heights.
        for (int batch = 0; batch < 10; ++batch)
        {
            addStars (*editor, starCount / 10);
            for (int t = 0; t < 30; ++t)
                editor->timerCallback();
        }
        strikeEveryTooth (editor->musicBox);
        dirty->areas.clear();
    }

    // New notes keep every tooth ringing and the canvas at 200 stars, as the
    // timer's own note handling would.
    void keepBusy()
    {
        if (++ticks % ticksBetweenStrikes != 0)
            return;
        strikeEveryTooth (editor->musicBox);
        const auto missing = starCount - (int) editor->starCanvas.getStars().size();
        if (missing > 0)
            addStars (*editor, missing);
    }

    double dirtyShare() const
    {
        double area = 0.0;
        for (const auto& r : dirty->areas)
            area += (double) r.getWidth() * (double) r.getHeight();
        return area / ((double) editor->getWidth() * (double) editor->getHeight());
    }

    float scale;
    std::unique_ptr<LulloAudioProcessorEditor> editor = openEditor();
    DirtyAreas* dirty = nullptr;
    juce::Image target;
    int ticks = 0;
};

void timerTick (benchmark::State& state, float scale, bool paint)
{
    BusyWindow window (scale);
    if ((int) window.editor->starCanvas.getStars().size() != starCount)
        state.SkipWithError ("the stars did not all reach the canvas");

    double dirtyShare = 0.0;
    for (auto _ : state)
    {
        window.keepBusy();
        window.editor->timerCallback();
        if (paint && ! window.dirty->areas.isEmpty())
            paintWindow (*window.editor, window.target, scale, window.dirty->areas);
        benchmark::DoNotOptimize (window.target.getPixelData());
        dirtyShare = window.dirtyShare();
        window.dirty->areas.clear();
    }
    state.counters["dirty_share"] = dirtyShare;
    state.counters["stars"] = (double) window.editor->starCanvas.getStars().size();
}

// What a tick's paint is made of: each layer of the window painted alone
// under the clip of a busy tick's dirty areas, bottom to top.
// The window's own paint holds the still layers and both overlays, composed
// into one picture.
enum class Layer
{
    still,
    stars,
    teeth,
    controls
};
const std::pair<Layer, const char*> layers[] = { { Layer::still, "still_layers_and_overlays" },
                                                 { Layer::stars, "stars" },
                                                 { Layer::teeth, "teeth" },
                                                 { Layer::controls, "controls" } };

std::string layerName (const char* layer, int zoom)
{
    return std::string ("EditorTick/layer:") + layer + "/zoom:" + std::to_string (zoom);
}

void paintLayer (benchmark::State& state, float scale, Layer layer)
{
    BusyWindow window (scale);
    auto& editor = *window.editor;
    editor.timerCallback();
    juce::RectangleList<int> pixels;
    for (const auto& area : window.dirty->areas)
        pixels.add ((area.toFloat() * scale).getSmallestIntegerContainer());

    std::vector<juce::Component*> parts;
    switch (layer)
    {
        case Layer::still: break;
        case Layer::stars: parts = { &editor.starCanvas }; break;
        case Layer::teeth: parts = { &editor.musicBox }; break;
        case Layer::controls:
            parts = { &editor.characterSwitch, &editor.roomSwitch, &editor.roomSlider,           &editor.spaceSlider,
                      &editor.dampSlider,      &editor.volumeKnob, &editor.windowZoom.zoomButton };
            break;
    }

    for (auto _ : state)
    {
        juce::Graphics g (window.target);
        g.reduceClipRegion (pixels);
        g.addTransform (juce::AffineTransform::scale (scale));
        if (layer == Layer::still)
            editor.paint (g);
        for (auto* part : parts)
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin (editor.getLocalPoint (part, juce::Point<int>()));
            part->paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (window.target.getPixelData());
    }
}

void windowFill (benchmark::State& state, float scale)
{
    juce::Image target (juce::Image::ARGB, juce::roundToInt (LulloAudioProcessorEditor::windowWidth * scale),
                        juce::roundToInt (LulloAudioProcessorEditor::fullHeight * scale), true);
    for (auto _ : state)
    {
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (juce::Colour (0xff004488));
        benchmark::DoNotOptimize (target.getPixelData());
    }
}

benchmark::internal::Benchmark* withFastest (benchmark::internal::Benchmark* b, benchmark::TimeUnit unit)
{
    return b->Unit (unit)->ComputeStatistics ("min", BenchmarkPlan::fastest);
}

void registerEditorBenchmarks()
{
    withFastest (benchmark::RegisterBenchmark (decodeName().c_str(), decodeArchiveOnly), benchmark::kMillisecond);
    withFastest (benchmark::RegisterBenchmark (callbackName().c_str(), timerTick, 1.0f, false), benchmark::kMicrosecond);
    for (const int zoom : zoomPercentages)
    {
        const float scale = (float) zoom / 100.0f;
        withFastest (benchmark::RegisterBenchmark (openName (zoom).c_str(), openWindow, scale), benchmark::kMillisecond);
        withFastest (benchmark::RegisterBenchmark (tickName (zoom).c_str(), timerTick, scale, true),
                     benchmark::kMicrosecond);
        withFastest (benchmark::RegisterBenchmark (fillName (zoom).c_str(), windowFill, scale), benchmark::kMicrosecond);
        for (const auto& [layer, name] : layers)
            withFastest (benchmark::RegisterBenchmark (layerName (name, zoom).c_str(), paintLayer, scale, layer),
                         benchmark::kMicrosecond);
    }
}

//==============================================================================
// The heap's own count of the bytes in use: small blocks in its arenas and
// the large ones it maps on their own (decoded pictures mostly).
long long heapBytesInUse()
{
    const auto info = mallinfo2();
    return (long long) info.uordblks + (long long) info.hblkhd;
}

// The processor loads its room in the background when it is made: waits
// until the heap has stopped changing (for at most five seconds), so that
// none of that is counted as the window's.
void waitForQuietHeap()
{
    auto last = heapBytesInUse();
    for (int quietChecks = 0, checks = 0; quietChecks < 4 && checks < 100; ++checks)
    {
        juce::Thread::sleep (50);
        const auto now = heapBytesInUse();
        quietChecks = now == last ? quietChecks + 1 : 0;
        last = now;
    }
}

struct PixelCount
{
    long long bytes = 0;
    int images = 0;
    std::set<const void*> seen; // pictures shared between controls count once

    void add (const juce::Image& image)
    {
        if (! image.isValid() || ! seen.insert (image.getPixelData()).second)
            return;
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        bytes += (long long) pixels.lineStride * pixels.height;
        ++images;
    }
};

struct MemoryFigures
{
    long long heapFirst = 0, newFirst = 0;   // the first window of the process
    long long heapKept = 0;                  // left behind when it closed
    long long heapSecond = 0, newSecond = 0; // a later window
    long long backgroundBytes = 0;           // its double-size render
    PixelCount pictures;                     // decoded pictures and lit tooth silhouettes
    double firstOpenMilliseconds = 0.0;
};

// The window's pixel buffers, named where the editor keeps them.
void countPictures (LulloAudioProcessorEditor& editor, MemoryFigures& figures)
{
    auto& pictures = figures.pictures;
    pictures.add (editor.background.baseImage);
    pictures.add (editor.brushOverlay.image);
    pictures.add (editor.musicBoxOverlay.image);
    pictures.add (editor.musicBoxOverlay.secondImage);
    for (const auto& star : editor.starCanvas.starImages)
        pictures.add (star);
    for (int i = 0; i < lullora::toothCount; ++i)
    {
        pictures.add (editor.musicBox.tooth (i).toothImage);
        pictures.add (editor.musicBox.tooth (i).highlightImage);
    }
    for (const auto& picture : editor.characterSwitch.positionImages)
        pictures.add (picture);
    for (const auto& picture : editor.roomSwitch.boxImages)
        pictures.add (picture);
    pictures.add (editor.roomSlider.capImage);
    pictures.add (editor.windowZoom.zoomButton.normalImage);
    pictures.add (editor.windowZoom.zoomButton.pressedImage);
    pictures.add (editor.windowZoom.settingsList.checkboxOffImage);
    pictures.add (editor.windowZoom.settingsList.checkboxOnImage);

    std::function<void (juce::Component&)> plates = [&] (juce::Component& parent) {
        for (auto* child : parent.getChildren())
        {
            if (auto* element = dynamic_cast<lullora::BVBackgroundElement*> (child))
                pictures.add (element->elementImage);
            plates (*child);
        }
    };
    plates (editor);

    if (const auto* rendered = editor.background.getRenderedImage(); rendered != nullptr && rendered->isValid())
    {
        const juce::Image::BitmapData pixels (*rendered, juce::Image::BitmapData::readOnly);
        figures.backgroundBytes = (long long) pixels.lineStride * pixels.height;
    }
}

// Opens a window, paints it once and measures what the heap holds for it,
// twice: the first window also fills the process's one-time caches (fonts,
// the framework's look), which stay after it closes; the second shows what
// each open window holds. The host's backing store is made beforehand: it is
// the host's, not the editor's.
MemoryFigures measureMemory()
{
    MemoryFigures figures;
    auto target = juce::Image (juce::Image::ARGB, LulloAudioProcessorEditor::windowWidth,
                               LulloAudioProcessorEditor::fullHeight, true);

    waitForQuietHeap();
    const auto heapBefore = heapBytesInUse();
    const auto newBefore = bytesHeldThroughNew.load();
    const auto start = std::chrono::steady_clock::now();
    auto editor = openEditor();
    paintWholeWindow (*editor, target, 1.0f);
    figures.firstOpenMilliseconds =
        std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
    figures.heapFirst = heapBytesInUse() - heapBefore;
    figures.newFirst = bytesHeldThroughNew.load() - newBefore;
    editor.reset();
    figures.heapKept = heapBytesInUse() - heapBefore;

    const auto heapBetween = heapBytesInUse();
    const auto newBetween = bytesHeldThroughNew.load();
    editor = openEditor();
    paintWholeWindow (*editor, target, 1.0f);
    figures.heapSecond = heapBytesInUse() - heapBetween;
    figures.newSecond = bytesHeldThroughNew.load() - newBetween;
    countPictures (*editor, figures);
    editor.reset();
    return figures;
}

//==============================================================================
// The console lines as usual, then the figures against the goals and their
// references, from the fastest repetition.
class EditorSummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
        {
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if ((run.run_type != Run::RT_Iteration && ! fastest) || run.error_occurred || run.iterations <= 0)
                continue;
            Result result;
            result.cpuMicroseconds = run.cpu_accumulated_time / (double) run.iterations * 1.0e6;
            result.realMicroseconds = run.real_accumulated_time / (double) run.iterations * 1.0e6;
            for (const auto& [name, counter] : run.counters)
                result.counters[name] = counter.value;
            const auto name = run.run_name.function_name;
            const auto known = results.find (name);
            if (fastest || known == results.end() || result.cpuMicroseconds < known->second.cpuMicroseconds)
                results[name] = result;
        }
    }

    void printSummary (const MemoryFigures& memory)
    {
        line ("");
        line (
            "==== Summary: CPU time (wall time beside it), fastest of the repetitions; ratios against references timed in this run ====");

        line ("");
        line ("Opening the window: construction with every picture decoded, then one full paint");
        line ("  reference: the archive opened and its %d pictures decoded, nothing else",
              (int) windowPictureNames().size());
        const auto* decode = find (decodeName());
        line ("  %-28s %10s %10s %10s   %s", "", "ms (CPU)", "ms (wall)", "x decode", "goal");
        if (decode != nullptr)
            line ("  %-28s %10.2f %10.2f %10s   (reference)", "decode archive only", decode->cpuMicroseconds / 1000.0,
                  decode->realMicroseconds / 1000.0, "1.00x");
        for (const int zoom : zoomPercentages)
            if (const auto* open = find (openName (zoom)))
                line ("  %-28s %10.2f %10.2f %9.2fx   at most %.0f ms: %s",
                      ("open at " + std::to_string (zoom) + " %").c_str(), open->cpuMicroseconds / 1000.0,
                      open->realMicroseconds / 1000.0,
                      decode != nullptr ? open->cpuMicroseconds / decode->cpuMicroseconds : 0.0, openGoalMilliseconds,
                      verdict (open->cpuMicroseconds / 1000.0, openGoalMilliseconds).c_str());
        line ("  the first window of this process, once, cold caches: %.2f ms (wall)", memory.firstOpenMilliseconds);

        line ("");
        line ("The 16 ms timer: %d teeth animating, %d stars; one tick is the timer callback plus the paint of the",
              lullora::toothCount, starCount);
        line ("areas it marked dirty (caught where the window's peer would get them)");
        line ("  reference: the whole 880 x 600 window filled with one colour, at the same zoom");
        line ("  %-28s %10s %10s %10s %8s   %s", "", "us (CPU)", "us (wall)", "x fill", "dirty", "goal");
        for (const int zoom : zoomPercentages)
        {
            const auto* fill = find (fillName (zoom));
            const auto* tick = find (tickName (zoom));
            if (fill != nullptr)
                line ("  %-28s %10.1f %10.1f %10s %8s   (reference)",
                      ("window fill at " + std::to_string (zoom) + " %").c_str(), fill->cpuMicroseconds,
                      fill->realMicroseconds, "1.00x", "");
            if (tick != nullptr)
            {
                const auto share = tick->counters.find ("dirty_share");
                line ("  %-28s %10.1f %10.1f %9.2fx %7.0f%%   at most %.0f us: %s",
                      ("tick at " + std::to_string (zoom) + " %").c_str(), tick->cpuMicroseconds, tick->realMicroseconds,
                      fill != nullptr ? tick->cpuMicroseconds / fill->cpuMicroseconds : 0.0,
                      share != tick->counters.end() ? 100.0 * share->second : 0.0, tickGoalMicroseconds,
                      verdict (tick->cpuMicroseconds, tickGoalMicroseconds).c_str());
            }
        }
        if (const auto* callback = find (callbackName()))
            line ("  %-28s %10.1f %10.1f   (moving the teeth and stars and marking repaints; no paint)",
                  "timer callback alone", callback->cpuMicroseconds, callback->realMicroseconds);
        line ("  what the paint is made of: each layer alone, under a busy tick's dirty areas (us, CPU)");
        line ("  %-28s %12s %12s", "layer", "at 100 %", "at 200 %");
        for (const auto& [layer, name] : layers)
        {
            const auto* one = find (layerName (name, 100));
            const auto* two = find (layerName (name, 200));
            line ("  %-28s %12.1f %12.1f", name, one != nullptr ? one->cpuMicroseconds : 0.0,
                  two != nullptr ? two->cpuMicroseconds : 0.0);
        }

        line ("");
        line ("Memory held by an open window (the heap's bytes in use, mallinfo2, after it opened and painted once,");
        line ("less before; the host's backing store is not counted)");
        const auto row = [this] (const std::string& label, long long bytes) {
            line ("  %-70s %8.2f MiB", label.c_str(), mebibytes (bytes));
        };
        row ("a window opened after another had closed", memory.heapSecond);
        row ("  pixels of its " + std::to_string (memory.pictures.images)
                 + " pictures (decoded, and the lit tooth silhouettes)",
             memory.pictures.bytes);
        row ("  the background's double-size render", memory.backgroundBytes);
        row ("  the rest (components, tables, text, the framework's share)",
             memory.heapSecond - memory.pictures.bytes - memory.backgroundBytes);
        row ("  of all this, allocated through operator new", memory.newSecond);
        row ("the first window of the process", memory.heapFirst);
        row ("  of which stays after it closes (the process's caches)", memory.heapKept);
        GetOutputStream().flush();
    }

private:
    struct Result
    {
        double cpuMicroseconds = 0.0;
        double realMicroseconds = 0.0;
        std::map<std::string, double> counters;
    };

    const Result* find (const std::string& name) const
    {
        const auto found = results.find (name);
        return found == results.end() ? nullptr : &found->second;
    }

    static double mebibytes (long long bytes) { return (double) bytes / (1024.0 * 1024.0); }

    static std::string verdict (double value, double ceiling)
    {
        if (value <= ceiling)
            return "met";
        char text[64];
        std::snprintf (text, sizeof text, "MISSED by %.0f %%", 100.0 * (value / ceiling - 1.0));
        return text;
    }

    template <typename... Args>
    void line (const char* format, Args... args)
    {
        char text[512];
        if constexpr (sizeof...(args) == 0)
            std::snprintf (text, sizeof text, "%s", format);
        else
            std::snprintf (text, sizeof text, format, args...);
        GetOutputStream() << text << '\n';
    }

    std::map<std::string, Result> results;
};
} // namespace
} // namespace lullora

int main (int argc, char** argv)
{
    using namespace lullora;

    const std::string home = LULLORA_BENCHMARK_HOME;
    setenv ("HOME", home.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);

    juce::ScopedJuceInitialiser_GUI juce;

    if (! BenchmarkPlan::initialiseBenchmarks (argc, argv))
        return 1;

    if (! archiveFile.existsAsFile())
    {
        std::fprintf (stderr, "The window's archive is missing: %s\n", archiveFile.getFullPathName().toRawUTF8());
        return 1;
    }

    auto hosted = std::make_unique<LulloAudioProcessor>();
    processor = hosted.get();

    const auto memory = measureMemory();

    registerEditorBenchmarks();
    EditorSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printSummary (memory);
    benchmark::Shutdown();
    return 0;
}
