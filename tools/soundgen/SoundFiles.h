#pragma once

// The whole set the plug-in embeds: the nine notes and the two rooms, each
// under the file name the sample and room tables give it.

#include <string>
#include <vector>

namespace lullora
{
namespace soundgen
{
// File names in writing order: the notes in bank order, then the rooms.
std::vector<std::string> soundFileNames();

// Writes every file into folder (which must exist). Returns the paths written,
// or an empty list if any file failed.
std::vector<std::string> writeSoundFiles (const std::string& folder);
} // namespace soundgen
} // namespace lullora
