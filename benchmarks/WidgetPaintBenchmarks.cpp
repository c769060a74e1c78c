// lullora_widget_benchmarks: one full repaint of each control at twice its
// size (as on a high-density screen), next to a plain juce::Slider painted by
// the framework's default look in the same run. A control repaints about
// every frame while it moves; the summary gives each one's time as a ratio to
// the framework's slider.

#include "BenchmarkFlags.h"
#include "TestPictures.h" // the stand-in pictures the widget tests draw
#include "widgets/BVButton.h"
#include "widgets/BVList.h"
#include "widgets/BVTooltip.h"
#include "widgets/CharacterSwitch.h"
#include "widgets/DampSlider.h"
#include "widgets/ListItemWithIcon.h"
#include "widgets/RoomSlider.h"
#include "widgets/RoomSwitch.h"
#include "widgets/SpaceSlider.h"
#include "widgets/VolumeKnob.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lullora
{
namespace
{
// Drawing is scaled by this factor into an image made this many times larger, as on a high-density
// screen.
constexpr float paintScale = 2.0f;
// Must equal paintName ("juce::Slider"); the summary divides every control's time by the entry
// under this key.
const std::string referenceName = "WidgetPaint/juce::Slider";

std::string paintName (const std::string& control) { return "WidgetPaint/" + control; }

// Paints the component with its children into an image twice its size, once
// per iteration, clearing the image first as a window's repaint does.
void repaint (benchmark::State& state, juce::Component& component)
{
    // The int cast truncates: a 113 x 110 knob paints into a 226 x 220 image. The final true asks
    // for the image to start out cleared.
    juce::Image target (juce::Image::ARGB, (int) (component.getWidth() * paintScale),
                        (int) (component.getHeight() * paintScale), true);
    for (auto _ : state)
    {
        target.clear (target.getBounds());
        // A new Graphics context for each iteration, so the transform below is applied exactly
        // once per repaint and does not pile up.
        juce::Graphics g (target);
        g.addTransform (juce::AffineTransform::scale (paintScale));
        // Paints the component and its children, with true telling it to ignore the component's
        // own alpha level.
        component.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (target.getPixelData());
    }
}

// The component is made inside the registered function, before the timed loop, so construction is
// never timed. The "min" statistic adds the aggregate run that the summary reporter reads.
void registerPaint (const std::string& control, std::function<std::shared_ptr<juce::Component>()> make)
{
    benchmark::RegisterBenchmark (paintName (control).c_str(),
                                  [make] (benchmark::State& state) {
                                      // The shared pointer keeps the component alive until the
                                      // repaint loop has finished.
                                      auto component = make();
                                      repaint (state, *component);
                                  })
        ->Unit (benchmark::kMicrosecond)
        ->ComputeStatistics ("min", BenchmarkPlan::fastest);
}

// Returns a control with the given size and a starting value; Control must provide setValue.
template <typename Control>
std::shared_ptr<Control> sized (int width, int height, float value)
{
    auto c = std::make_shared<Control>();
    c->setSize (width, height);
    c->setValue (value);
    return c;
}

// A list as the settings drop-down shows it, inside its host window.
struct ShownList : juce::Component
{
    ShownList()
    {
        // The list's host window; the list's bounds below are placed inside it.
        setSize (880, 600);
        BVLabelStyle style;
        style.textColour = juce::Colour (0xFFCCE2F4);
        style.font = juce::Font (15.5f);
        BVListItem::Appearance appearance (test::solidPicture (20, 20, juce::Colours::grey), style);
        appearance.iconPosition = BVListItem::iconAtLeft;
        appearance.iconMargin = 8.0f;
        for (const char* text : { "75%", "100%", "125%", "150%", "175%", "200%", "Minify" })
            list.addItem (new ListItemWithIcon (text, appearance, 1));
        // The host is set before show() is called.
        list.host = this;
        list.panelColour = juce::Colour (0xFF202020);
        list.itemHeight = 26.0f;
        list.setBounds (25, 30, 80, 182);
        // Selects index 1 of the seven items, the "100%" entry.
        list.selectItem (1);
        list.show();
    }
    BVList list;
};

void registerWidgetPaintBenchmarks()
{
    registerPaint ("VolumeKnob", [] { return sized<VolumeKnob> (113, 110, 0.7f); });
    registerPaint ("CharacterSwitch", [] {
        auto c = sized<CharacterSwitch> (140, 116, 1.0f / 3.0f);
        const auto pictures = test::characterPictures();
        // Fills slots by index, so positionImages needs at least as many slots as there are test
        // pictures.
        for (size_t k = 0; k < pictures.size(); ++k)
            c->positionImages[k] = pictures[k];
        return c;
    });
    registerPaint ("RoomSwitch", [] {
        auto c = sized<RoomSwitch> (97, 96, 1.0f);
        c->boxImages = test::roomBoxPictures();
        c->setLitOpacity (0.35f);
        return c;
    });
    registerPaint ("RoomSlider", [] {
        auto c = sized<RoomSlider> (50, 113, 0.6f);
        c->capImage = test::faderCapPicture();
        return c;
    });
    registerPaint ("SpaceSlider", [] { return sized<SpaceSlider> (50, 124, 0.6f); });
    registerPaint ("DampSlider", [] { return sized<DampSlider> (40, 113, 0.6f); });
    registerPaint ("BVButton", [] {
        auto b = std::make_shared<BVButton>();
        b->setSize (18, 18);
        b->imageSize = { 16.0f, 16.0f };
        b->normalImage = test::solidPicture (32, 32, juce::Colours::white);
        return b;
    });
    registerPaint ("BVList", [] {
        auto shown = std::make_shared<ShownList>();
        // The list alone, as a repaint of the open drop-down paints it.
        return std::shared_ptr<juce::Component> (shown, &shown->list);
    });
    registerPaint ("BVTooltip", [] {
        auto t = std::make_shared<BVTooltip>();
        t->setSize (80, 20);
        t->setText ("-6.02 dB");
        return t;
    });
    // The reference control; its shape, range and size match the reference line the summary
    // prints.
    registerPaint ("juce::Slider", [] {
        auto s = std::make_shared<juce::Slider> (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
        s->setRange (0.0, 1.0);
        s->setValue (0.6);
        s->setSize (50, 124);
        return s;
    });
}

// The console lines as usual, then each control's time and its ratio to the
// framework's slider, from the fastest repetition.
class WidgetSummaryReporter : public benchmark::ConsoleReporter
{
public:
    // Prints the usual console lines, then keeps only the "min" aggregate of each benchmark as
    // microseconds per repaint. For example, 0.5 s of CPU time over 10000 iterations is 50 us.
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min" && ! run.error_occurred
                && run.iterations > 0)
                microseconds[run.run_name.function_name] = run.cpu_accumulated_time / (double) run.iterations * 1.0e6;
    }

    void printSummary()
    {
        auto& out = GetOutputStream();
        char text[256];
        // Formats each line into a 256-byte buffer; snprintf cuts off anything longer instead of
        // writing past it.
        const auto line = [&] (const char* format, auto... args) {
            std::snprintf (text, sizeof text, format, args...);
            out << text << '\n';
        };
        // Formatting an empty string with "%s" prints a blank line.
        line ("%s", "");
        line ("%s", "==== Summary: CPU time, fastest of the repetitions; ratios against references timed in this run ====");
        line ("%s", "");
        line ("Widget painting: one full repaint at %.0fx, into a cleared image", (double) paintScale);
        line ("%s", "  reference: a juce::Slider, vertical, 50 x 124, default look, no text box, painted the same way");
        const auto reference = microseconds.find (referenceName);
        line ("  %-26s %12s %12s", "control", "us/repaint", "x Slider");
        // The map is ordered by name, so the controls print alphabetically, with the reference
        // among them.
        for (const auto& [name, us] : microseconds)
        {
            const bool isReference = name == referenceName;
            // The ratio is 0 when the reference has no result. For example, 30 us against a 12 us
            // slider prints 2.50x.
            const double ratio = reference != microseconds.end() ? us / reference->second : 0.0;
            // Drops the "WidgetPaint/" prefix. If a name had no slash, npos + 1 would wrap to 0
            // and the whole name would print.
            line ("  %-26s %12.2f %11.2fx%s", name.substr (name.find ('/') + 1).c_str(), us, ratio,
                  isReference ? "   (reference)" : "");
        }
        out.flush();
    }

private:
    std::map<std::string, double> microseconds;
};
} // namespace
} // namespace lullora

int main (int argc, char** argv)
{
    using namespace lullora;

    // The framework's GUI side must be set up before any component or image is made.
    juce::ScopedJuceInitialiser_GUI juce;

    if (! BenchmarkPlan::initialiseBenchmarks (argc, argv))
        return 1;

    registerWidgetPaintBenchmarks();
    WidgetSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    // The summary is printed only after every benchmark has run, once all the "min" aggregates
    // have been collected.
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
