// lullora-host: loads a plug-in bundle through JUCE's hosting code and
// describes it, renders MIDI through it, round-trips its state, or validates it.

#include "Commands.h"
#include "X11Threads.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace lullora::host
{
namespace
{
// Prints to standard output, for --help as well as before an error exit.
void printUsage()
{
    std::cout << "usage: lullora-host <command> --plugin <bundle.vst3|bundle.lv2> [options]\n"
                 "  info    [--json]                    describe the plug-in and its parameters\n"
                 "  render  --out <file.wav> [--midi <file.mid>] [--rate 48000] [--block 512]\n"
                 "          [--channels 2] [--tail 4] [--bits 24|32] [--set ID=value ...]\n"
                 "                                      play MIDI (or the demo tune) into a 24-bit (or 32-bit\n"
                 "                                      float) WAV\n"
                 "  state   --file <state.bin> [--set ID=value ...]\n"
                 "                                      save the state, restore it into a fresh instance\n"
                 "  validate [--seed 1] [--seeds 1] [--long] [--step name ...]\n"
                 "                                      check it at every rate and block size, under random\n"
                 "                                      MIDI, automation, threads, damaged state and the editor\n"
                 "  snapshot --out <window.png> [--notes 31,62,96] [--velocity 100] [--click-tooth 0..65]\n"
                 "          [--click-at x,y]\n"
                 "          [--zoom percent] [--minified 0|1] [--wait 500] [--audio out.wav] [--set ID=value ...]\n"
                 "                                      open the editor (under xvfb-run without a display),\n"
                 "                                      play, click a tooth, and write a PNG of the window\n"
                 "Parameter values are normalised (0 to 1) and picked by ID, e.g. --set RoomMix=0.5\n";
}
} // namespace
} // namespace lullora::host

// Parses the arguments once, dispatches on options.command() and returns the chosen command's own
// result as the process exit code.
int main (int argc, char* argv[])
{
    using namespace lullora::host;

    // argv[0], the program's own path, is skipped, and each argument is decoded as UTF-8 so that
    // non-ASCII bundle paths survive.
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));
    const CommandLine options (arguments);

    // With no command, or with --help anywhere, only the usage is printed: exit 0 when help was
    // asked for, 2 otherwise, so --help after a command also stops before that command runs.
    if (options.command().isEmpty() || options.has ("help"))
    {
        printUsage();
        return options.has ("help") ? 0 : 2;
    }

    // The editor step opens windows while other threads play; Xlib must be
    // made thread-safe before the framework first touches the display.
    if (options.command() == "validate" || options.command() == "snapshot")
        prepareX11ForThreads();

    // The GUI initialiser must outlive every command below, since they load plug-ins and may open
    // editors; it is created only after the X11 preparation above.
    juce::ScopedJuceInitialiser_GUI juce;
    if (options.command() == "info")
        return runInfo (options);
    if (options.command() == "render")
        return runRender (options);
    if (options.command() == "state")
        return runState (options);
    if (options.command() == "validate")
        return runValidate (options);
    if (options.command() == "snapshot")
        return runSnapshot (options);

    // A command that none of the branches knows also exits with 2, after the error and the usage.
    std::cerr << "unknown command: " << options.command() << "\n";
    printUsage();
    return 2;
}
