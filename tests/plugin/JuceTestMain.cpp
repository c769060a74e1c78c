// The framework's message manager and GUI subsystems live for the whole run, as
// they do in a host. The run gets a home folder of its own before anything
// looks for one (the per-user settings live under ~/.config), so no test reads
// or writes the real user's files, however the binary is started.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace lullora
{
namespace
{
// A failed framework assertion only writes a line and carries on; here it
// also fails the test that caused it, however the binary is run.
class AssertionsFailTests : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        std::cerr << message << std::endl;
        if (message.startsWith ("JUCE Assertion failure"))
            ADD_FAILURE() << message;
    }
};
} // namespace
} // namespace lullora

int main (int argc, char** argv)
{
    using namespace lullora;

    const std::string home = LULLORA_TEST_HOME;
    setenv ("HOME", home.c_str(), 1);

    juce::ScopedJuceInitialiser_GUI juce;
    AssertionsFailTests assertions;
    juce::Logger::setCurrentLogger (&assertions);
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();
    juce::Logger::setCurrentLogger (nullptr);
    return result;
}
