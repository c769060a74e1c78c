// The command-line generator as the build runs it: its output folder, its
// file set, and the same bytes on every run.

#include "GeneratedSounds.h"

#include "engine/SampleInfos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sys/wait.h>

namespace lullora::soundgen
{
namespace
{
// The expected set is every fileName in sampleInfos and roomInfos, and the set merges any repeated
// names.
std::set<std::string> expectedFileNames()
{
    std::set<std::string> names;
    for (const auto& s : sampleInfos)
        names.insert (s.fileName);
    for (const auto& r : roomInfos)
        names.insert (r.fileName);
    return names;
}

// It lists only the names directly inside the folder, without recursing.
std::set<std::string> filesIn (const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator (folder))
        names.insert (entry.path().filename().string());
    return names;
}

int runGenerator (const std::string& arguments)
{
    // Quoting keeps paths with spaces intact, and all output is discarded. The result is the exit
    // code, or -1 when the process ended without exiting normally.
    const std::string command = std::string ("\"") + LULLORA_SOUNDGEN_EXECUTABLE + "\" " + arguments + " > /dev/null 2>&1";
    const int status = std::system (command.c_str());
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

TEST (SoundGenerator, WritesEveryEmbeddedFileAndNothingElse)
{
    // Set equality fails on extra files as well as missing ones.
    EXPECT_EQ (filesIn (generatedSounds().folder.path()), expectedFileNames());
}

TEST (SoundGenerator, CommandWritesTheSameBytesAgainIntoAFolderItCreates)
{
    TemporaryFolder temporary;
    // Neither "nested" nor "sounds" exists yet, so success shows that the generator creates the
    // whole path.
    const auto target = temporary.path() / "nested" / "sounds";
    ASSERT_EQ (runGenerator ("\"" + target.string() + "\""), 0);
    ASSERT_EQ (filesIn (target), expectedFileNames());

    for (const auto& name : expectedFileNames())
    {
        const auto again = readFileBytes ((target / name).string());
        const auto first = readFileBytes ((generatedSounds().folder.path() / name).string());
        // Without this check, two empty reads would compare equal and pass.
        EXPECT_FALSE (first.empty()) << name;
        EXPECT_TRUE (again == first) << name << " differs between runs";
    }
}

TEST (SoundGenerator, CommandWithoutAFolderFails) { EXPECT_NE (runGenerator (""), 0); }
} // namespace
} // namespace lullora::soundgen
