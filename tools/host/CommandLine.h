#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace lullora::host
{
// Options of the form --name value (or --flag) after the command word.
class CommandLine
{
public:
    CommandLine (const juce::StringArray& arguments);

    juce::String command() const { return commandWord; }
    bool has (const juce::String& name) const;
    juce::String text (const juce::String& name, const juce::String& fallback = {}) const;
    double number (const juce::String& name, double fallback) const;
    int whole (const juce::String& name, int fallback) const;
    // Every value given for an option that may repeat (--set Room=1 --set Space=0.5).
    juce::StringArray all (const juce::String& name) const;
    // Options that no command asked for, to report typing mistakes.
    juce::StringArray unknown (const juce::StringArray& known) const;

private:
    juce::String commandWord;
    juce::StringArray names, values;
};
} // namespace lullora::host
