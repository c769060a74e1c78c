/*
 * Saves a plug-in's state to a file and checks that a second, freshly loaded instance restores it.
 * The command loads the plug-in, applies any --set assignments and plays silent blocks so they
 * take effect. It then writes getStateInformation's bytes to the file, loads another instance,
 * feeds it the file's bytes and plays silent blocks again. It prints a table of each automatable
 * parameter's saved and restored value, and returns 1 if any value differs or is missing.
 */
#include "Commands.h"
#include "HostedParameters.h"
#include "PluginLoader.h"

#include <iostream>

namespace lullora::host
{
namespace
{
// These are used both when loading and when preparing for the silent blocks, so the plug-in is
// prepared with the same rate and block size it was loaded with.
constexpr double stateRate = 44100.0;
constexpr int stateBlock = 256;

// Parameter changes reach a plug-in's processor with the next block, as in a
// running host; a couple of silent blocks make sure they have arrived.
void runSilentBlocks (juce::AudioPluginInstance& instance)
{
    instance.prepareToPlay (stateRate, stateBlock);
    juce::AudioBuffer<float> buffer (instance.getTotalNumOutputChannels(), stateBlock);
    juce::MidiBuffer midi;
    // The buffer is cleared before each of the two blocks, so the plug-in always processes silence
    // rather than whatever the previous block left in it.
    for (int i = 0; i < 2; ++i)
    {
        buffer.clear();
        instance.processBlock (buffer, midi);
    }
    instance.releaseResources();
}
} // namespace

int runState (const CommandLine& options)
{
    const auto path = options.text ("plugin");
    const auto filePath = options.text ("file");
    // Exit code 2 marks a usage error; 1 marks a load or write failure or a parameter that did not
    // come back.
    if (path.isEmpty() || filePath.isEmpty())
    {
        std::cerr << "state needs --plugin <bundle> --file <state-file> [--set ID=value ...]\n";
        return 2;
    }

    PluginLoader loader;
    juce::String error;
    // The loader fills error when it returns null; the same string is reused by the second load
    // and by applyAssignments.
    auto original = loader.load (path, stateRate, stateBlock, error);
    if (original == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }
    if (! HostedParameters::applyAssignments (*original, options.all ("set"), error))
    {
        std::cerr << error << "\n";
        return 2;
    }
    runSilentBlocks (*original);

    juce::MemoryBlock saved;
    original->getStateInformation (saved);
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (filePath);
    if (! file.replaceWithData (saved.getData(), saved.getSize()))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return 1;
    }

    // The second instance reads the bytes back from the file rather than from memory, so the
    // written file itself is what gets tested.
    auto restored = loader.load (path, stateRate, stateBlock, error);
    if (restored == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }
    juce::MemoryBlock loaded;
    file.loadFileAsData (loaded);
    restored->setStateInformation (loaded.getData(), (int) loaded.getSize());
    runSilentBlocks (*restored);

    std::cout << "saved " << saved.getSize() << " bytes to " << file.getFullPathName() << "\n";
    std::cout << juce::String ("ID").paddedRight (' ', 12) << juce::String ("name").paddedRight (' ', 12)
              << juce::String ("saved").paddedRight (' ', 24) << "restored\n";
    int mismatches = 0;
    for (auto* parameter : HostedParameters::automatable (*original))
    {
        const auto id = HostedParameters::idOf (*parameter);
        auto* twin = HostedParameters::find (*restored, id);
        const float before = parameter->getValue();
        // A parameter missing from the restored instance shows as -1 in the table and is counted
        // as a mismatch.
        const float after = twin != nullptr ? twin->getValue() : -1.0f;
        // The comparison is exact, so a value saved as 0.5 that comes back as 0.50000006 counts as
        // a mismatch.
        if (twin == nullptr || before != after)
            ++mismatches;
        std::cout << id.paddedRight (' ', 12) << parameter->getName (64).paddedRight (' ', 12)
                  << (juce::String (before, 6) + " (" + parameter->getText (before, 32) + ")").paddedRight (' ', 24)
                  << juce::String (after, 6) << (twin != nullptr ? " (" + twin->getText (after, 32) + ")" : "") << "\n";
    }
    if (mismatches > 0)
    {
        std::cout << mismatches << " parameter(s) did not come back\n";
        return 1;
    }
    return 0;
}
} // namespace lullora::host
