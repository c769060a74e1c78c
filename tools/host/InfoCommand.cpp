/*
 * Implements the info command: loads one plug-in bundle and reports what a host sees of it, as
 * JSON or as aligned text. describe gathers everything into one tree of juce::var objects (buses,
 * accepted output layouts, programs, automatable parameters), and both output modes read that same
 * tree. Text mode prints only the keys printText names, so a field added to describe appears in
 * JSON at once but in text only once printText reads it. runInfo describes the bundle before
 * loading it.
 */
#include "Commands.h"
#include "HostedParameters.h"
#include "PluginLoader.h"

#include <iostream>

namespace lullora::host
{
namespace
{
// Gives the word "disabled" for a disabled set and the set's own description otherwise.
juce::String layoutName (const juce::AudioChannelSet& set)
{
    if (set.isDisabled())
        return "disabled";
    return set.getDescription();
}

juce::var busesOf (juce::AudioProcessor& processor, bool isInput)
{
    juce::Array<juce::var> buses;
    for (int i = 0; i < processor.getBusCount (isInput); ++i)
    {
        auto* bus = processor.getBus (isInput, i);
        // Each DynamicObject is owned by the reference-counted var it is wrapped in, so nothing
        // here deletes it; the same holds throughout this file.
        auto* object = new juce::DynamicObject();
        object->setProperty ("name", bus->getName());
        object->setProperty ("default", layoutName (bus->getDefaultLayout()));
        object->setProperty ("enabledByDefault", bus->isEnabledByDefault());
        // The channel count the bus has in the loaded instance, shown beside its default layout.
        object->setProperty ("channels", bus->getNumberOfChannels());
        buses.add (juce::var (object));
    }
    return buses;
}

// Which main-output layouts the plug-in accepts when a host asks. (A VST3
// host may always deactivate a bus, so "no output" is not a layout it asks for.)
juce::var acceptedLayouts (juce::AudioProcessor& processor)
{
    // Each candidate is asked about alone, as the only output bus of a layout that has no input
    // buses.
    const std::pair<const char*, juce::AudioChannelSet> candidates[] = {
        { "mono", juce::AudioChannelSet::mono() },
        { "stereo", juce::AudioChannelSet::stereo() },
        { "5.1", juce::AudioChannelSet::create5point1() },
    };
    auto* object = new juce::DynamicObject();
    for (const auto& [name, set] : candidates)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (set);
        // Properties keep their insertion order, so text mode lists mono, stereo and 5.1 in that
        // order.
        object->setProperty (name, processor.checkBusesLayoutSupported (layout));
    }
    return juce::var (object);
}

juce::var parametersOf (juce::AudioProcessor& processor)
{
    juce::Array<juce::var> list;
    // Only automatable parameters are listed, in host order; the rest are only counted, as
    // otherParameterCount in describe.
    for (auto* parameter : HostedParameters::automatable (processor))
    {
        auto* object = new juce::DynamicObject();
        object->setProperty ("id", HostedParameters::idOf (*parameter));
        object->setProperty ("name", parameter->getName (128));
        // min and max are the display texts at the normalised ends 0 and 1, not numbers.
        object->setProperty ("min", parameter->getText (0.0f, 128));
        object->setProperty ("max", parameter->getText (1.0f, 128));
        object->setProperty ("default", parameter->getDefaultValue());
        object->setProperty ("defaultText", parameter->getText (parameter->getDefaultValue(), 128));
        object->setProperty ("unit", parameter->getLabel());
        object->setProperty ("steps", parameter->getNumSteps());
        object->setProperty ("discrete", parameter->isDiscrete());
        juce::Array<juce::var> texts;
        // The list of value strings the parameter reports; text mode prints it only when it is not
        // empty.
        for (const auto& text : parameter->getAllValueStrings())
            texts.add (text);
        object->setProperty ("valueTexts", texts);
        list.add (juce::var (object));
    }
    return list;
}

juce::var describe (const juce::PluginDescription& description, juce::AudioPluginInstance& instance)
{
    auto* info = new juce::DynamicObject();
    info->setProperty ("name", description.name);
    info->setProperty ("vendor", description.manufacturerName);
    info->setProperty ("version", description.version);
    info->setProperty ("format", description.pluginFormatName);
    info->setProperty ("category", description.category);
    info->setProperty ("isInstrument", description.isInstrument);
    info->setProperty ("identifier", description.fileOrIdentifier);
    info->setProperty ("inputBuses", busesOf (instance, true));
    info->setProperty ("outputBuses", busesOf (instance, false));
    info->setProperty ("acceptedOutputLayouts", acceptedLayouts (instance));
    info->setProperty ("acceptsMidi", instance.acceptsMidi());
    info->setProperty ("producesMidi", instance.producesMidi());
    info->setProperty ("latencySamples", instance.getLatencySamples());
    info->setProperty ("tailSeconds", instance.getTailLengthSeconds());

    juce::Array<juce::var> programs;
    for (int i = 0; i < instance.getNumPrograms(); ++i)
        programs.add (instance.getProgramName (i));
    info->setProperty ("programs", programs);
    info->setProperty ("currentProgram", instance.getCurrentProgram());

    info->setProperty ("parameters", parametersOf (instance));
    // The total minus the automatable ones; for VST3 this is mostly the adapter's MIDI-controller
    // parameters.
    info->setProperty ("otherParameterCount",
                       instance.getParameters().size() - HostedParameters::automatable (instance).size());
    return juce::var (info);
}

void printText (const juce::var& info)
{
    // Pads each label to 16 characters so that all the values line up in one column.
    auto line = [] (const juce::String& label, const juce::var& value) {
        std::cout << label.paddedRight (' ', 16) << value.toString() << "\n";
    };
    for (const char* key : { "name", "vendor", "version", "format", "category", "isInstrument", "identifier", "acceptsMidi",
                             "producesMidi", "latencySamples", "tailSeconds", "currentProgram" })
        line (key, info[key]);

    for (const char* key : { "inputBuses", "outputBuses" })
    {
        // getArray is dereferenced unchecked, relying on describe storing both bus keys as arrays.
        const auto* buses = info[key].getArray();
        std::cout << juce::String (key).paddedRight (' ', 16) << buses->size() << "\n";
        for (const auto& bus : *buses)
            std::cout << "  \"" << bus["name"].toString() << "\" default " << bus["default"].toString()
                      << (bool (bus["enabledByDefault"]) ? ", enabled" : ", disabled") << "\n";
    }

    std::cout << "accepted output layouts:";
    // Every layout is followed by a comma, the last included, e.g. " mono yes, stereo yes, 5.1
    // no,".
    for (const auto& property : info["acceptedOutputLayouts"].getDynamicObject()->getProperties())
        std::cout << " " << property.name.toString() << (bool (property.value) ? " yes," : " no,");
    std::cout << "\n";

    const auto* programs = info["programs"].getArray();
    std::cout << "programs        " << programs->size() << ":";
    for (const auto& name : *programs)
        std::cout << " \"" << name.toString() << "\"";
    std::cout << "\n";

    const auto* parameters = info["parameters"].getArray();
    std::cout << "parameters      " << parameters->size() << " automatable (+" << info["otherParameterCount"].toString()
              << " not automatable)\n";
    for (const auto& p : *parameters)
    {
        std::cout << "  " << p["id"].toString().paddedRight (' ', 12) << " \"" << p["name"].toString() << "\"  "
                  << p["min"].toString() << " .. " << p["max"].toString() << "  default " << p["default"].toString() << " ("
                  << p["defaultText"].toString() << ")  unit \"" << p["unit"].toString() << "\"";
        if (const auto* texts = p["valueTexts"].getArray(); texts != nullptr && ! texts->isEmpty())
        {
            std::cout << "  choices";
            for (const auto& t : *texts)
                std::cout << " \"" << t.toString() << "\"";
        }
        std::cout << "\n";
    }
}
} // namespace

// Exit codes: 2 when --plugin is missing, 1 when the bundle cannot be described or loaded, 0 after
// printing.
int runInfo (const CommandLine& options)
{
    const auto path = options.text ("plugin");
    if (path.isEmpty())
    {
        std::cerr << "info needs --plugin <bundle>\n";
        return 2;
    }

    PluginLoader loader;
    juce::PluginDescription description;
    juce::String error;
    // The description is read from the bundle first; a failure there stops before any instance is
    // made.
    if (! loader.describe (path, description, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    // Loaded at 44.1 kHz with 512-sample blocks; nothing is rendered here, so these values only
    // prepare the instance for the queries below.
    auto instance = loader.load (path, 44100.0, 512, error);
    if (instance == nullptr)
    {
        std::cerr << error << "\n";
        return 1;
    }

    const auto info = describe (description, *instance);
    // --json prints the whole tree in one JSON::toString call; otherwise printText shows the same
    // data as text.
    if (options.has ("json"))
        std::cout << juce::JSON::toString (info) << "\n";
    else
        printText (info);
    return 0;
}
} // namespace lullora::host
