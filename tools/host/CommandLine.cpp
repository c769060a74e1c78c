/*
 * Splits an argument list into one command word and --name options, each with a value or an empty
 * string. Parsing happens once in the constructor into parallel names and values arrays, which the
 * accessors search. Repeated options are all kept in order: text, number and whole read the first,
 * and all returns every value.
 */
#include "CommandLine.h"

namespace lullora::host
{
CommandLine::CommandLine (const juce::StringArray& arguments)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        if (! argument.startsWith ("--"))
        {
            // Only the first bare word becomes the command. Later bare words that do not follow an
            // option are dropped.
            if (commandWord.isEmpty())
                commandWord = argument;
            continue;
        }
        const auto name = argument.substring (2);
        // The next argument is taken as the value only if it does not start with --. So "--dry
        // --rate 48000" gives dry an empty value and rate "48000", and a value such as "-3" still
        // counts.
        const bool hasValue = i + 1 < arguments.size() && ! arguments[i + 1].startsWith ("--");
        names.add (name);
        values.add (hasValue ? arguments[++i] : juce::String());
    }
}

bool CommandLine::has (const juce::String& name) const { return names.contains (name); }

juce::String CommandLine::text (const juce::String& name, const juce::String& fallback) const
{
    const int index = names.indexOf (name);
    return index >= 0 ? values[index] : fallback;
}

double CommandLine::number (const juce::String& name, double fallback) const
{
    // The fallback applies only when the option is absent. A bare "--rate" with no value gives 0
    // from the empty text.
    return has (name) ? text (name).getDoubleValue() : fallback;
}

int CommandLine::whole (const juce::String& name, int fallback) const
{
    return has (name) ? text (name).getIntValue() : fallback;
}

juce::StringArray CommandLine::all (const juce::String& name) const
{
    juce::StringArray found;
    for (int i = 0; i < names.size(); ++i)
        if (names[i] == name)
            found.add (values[i]);
    return found;
}

juce::StringArray CommandLine::unknown (const juce::StringArray& known) const
{
    juce::StringArray result;
    for (const auto& name : names)
        if (! known.contains (name))
            result.addIfNotAlreadyThere (name);
    return result;
}
} // namespace lullora::host
