/*
 * Checks a processor with no host attached: its name, its single default-stereo output bus and no
 * inputs, MIDI in but not out, no tail or latency, an editor and six parameters. It also checks
 * that only mono or stereo output layouts are accepted, and that it has exactly one unnamed
 * program which ignores program changes and renames.
 */
#include "engine/LulloAudioProcessor.h"

#include <gtest/gtest.h>

namespace lullora
{
namespace
{
// Builds a layout with no input buses and a single output bus, matching the processor's bus shape.
juce::AudioProcessor::BusesLayout outputLayout (const juce::AudioChannelSet& set)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (set);
    return layout;
}
} // namespace

TEST (ProcessorShell, HostFacingConfiguration)
{
    LulloAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Lullora");
    EXPECT_EQ (processor.getBusCount (true), 0);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getParameters().size(), 6);
}

TEST (ProcessorShell, AcceptsOnlyMonoOrStereoOutput)
{
    LulloAudioProcessor processor;
    // A disabled output bus is rejected just as surround and quad layouts are.
    const std::pair<juce::AudioChannelSet, bool> cases[] = {
        { juce::AudioChannelSet::mono(), true },           { juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::create5point1(), false }, { juce::AudioChannelSet::quadraphonic(), false },
        { juce::AudioChannelSet::disabled(), false },
    };
    for (const auto& [set, accepted] : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (outputLayout (set)), accepted) << set.getDescription();
}

TEST (ProcessorShell, OneEmptyProgramThatCannotBeChanged)
{
    LulloAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 1);
    // Indices outside the single program, including negative ones, also give an empty name.
    for (int index : { 0, 1, 5, -1 })
        EXPECT_EQ (processor.getProgramName (index), juce::String()) << index;
    // Asking for program 5 leaves the current program at 0.
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // Renaming has no effect, and the name stays empty.
    processor.changeProgramName (0, "renamed");
    EXPECT_EQ (processor.getProgramName (0), juce::String());
}
} // namespace lullora
