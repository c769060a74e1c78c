/*
 * Creates a temporary folder unique to this process and object, runs the sound generator into it
 * once, and reads each written file back into a map keyed by bare file name. The folder is removed
 * when its owner is destroyed. generatedFile looks a name up in the shared, lazily built set.
 */
#include "GeneratedSounds.h"

#include "SoundFiles.h"

#include <atomic>
#include <unistd.h>

namespace lullora::soundgen
{
TemporaryFolder::TemporaryFolder()
{
    // The process id keeps concurrent test processes apart, and the counter keeps several folders
    // in one process apart.
    static std::atomic<int> counter { 0 };
    folder = std::filesystem::temp_directory_path()
             / ("lullora-soundgen-test-" + std::to_string (::getpid()) + "-" + std::to_string (counter++));
    std::filesystem::create_directories (folder);
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing from the destructor.
    std::filesystem::remove_all (folder, ignored);
}

// Members are built in declaration order, so the folder exists before writeSoundFiles writes into
// it.
GeneratedSounds::GeneratedSounds() : written (soundgen::writeSoundFiles (folder.path().string()))
{
    for (const auto& path : written)
        files.emplace (std::filesystem::path (path).filename().string(), readWavFile (path));
}

const GeneratedSounds& generatedSounds()
{
    // Built on first use only, so the generator runs once per test run.
    static const GeneratedSounds sounds;
    return sounds;
}

const WavFile& generatedFile (const std::string& fileName)
{
    // An unknown name yields this default-constructed WavFile rather than throwing, so the
    // caller's checks fail on its fields.
    static const WavFile missing;
    const auto& files = generatedSounds().files;
    const auto found = files.find (fileName);
    return found != files.end() ? found->second : missing;
}
} // namespace lullora::soundgen
