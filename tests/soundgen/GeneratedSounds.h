#pragma once

// The generator's whole output, written once per test run into a private
// temporary folder and read back as the plug-in would see it.

#include "WavFile.h"

#include <filesystem>
#include <map>
#include <string>

namespace lullora::soundgen
{
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return folder; }

private:
    std::filesystem::path folder;
};

struct GeneratedSounds
{
    GeneratedSounds();

    TemporaryFolder folder;
    std::vector<std::string> written;
    std::map<std::string, WavFile> files; // by file name
};

const GeneratedSounds& generatedSounds();
const WavFile& generatedFile (const std::string& fileName);
} // namespace lullora::soundgen
