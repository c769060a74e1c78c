// The framework's message manager and GUI subsystems live for the whole run, as
// they do in a host. The run gets a home folder of its own before anything
// looks for one (the per-user settings live under ~/.config), so no test reads
// or writes the real user's files, however the binary is started.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

int main (int argc, char** argv)
{
    const std::string home = LULLORA_TEST_HOME;
    setenv ("HOME", home.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
