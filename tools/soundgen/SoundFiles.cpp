/*
 * Generates every note and room in memory and writes each as a 24-bit WAV into the folder. Notes
 * come first, paired by index with the sample table, then rooms paired with the room table. The
 * order of file names matches soundFileNames.
 */
#include "SoundFiles.h"

#include "NoteDesign.h"
#include "NoteSynth.h"
#include "RoomDesign.h"
#include "RoomModel.h"
#include "WavWriter.h"

#include <filesystem>

namespace lullora
{
namespace soundgen
{
namespace
{
constexpr const char* software = "lullora-soundgen";
}

std::vector<std::string> soundFileNames()
{
    std::vector<std::string> names;
    for (const auto& s : sampleInfos)
        names.emplace_back (s.fileName);
    for (const auto& r : roomInfos)
        names.emplace_back (r.fileName);
    return names;
}

std::vector<std::string> writeSoundFiles (const std::string& folder)
{
    const std::filesystem::path base (folder);
    std::vector<std::string> written;

    // noteDesigns[i] is written under sampleInfos[i].fileName, so the two tables must share order.
    for (std::size_t i = 0; i < noteDesigns.size(); ++i)
    {
        const auto& design = noteDesigns[i];
        const auto path = (base / sampleInfos[i].fileName).string();
        const WavInfo info { std::string ("Music-box note ") + design.label, software };
        // Stops at the first failure and returns nothing. Files already written stay in the
        // folder.
        if (! writeWav24 (path, Channels { synthesiseNote (design) }, info))
            return {};
        written.push_back (path);
    }

    for (std::size_t i = 0; i < roomDesigns.size(); ++i)
    {
        // Rooms likewise pair roomDesigns[i] with roomInfos[i]; the static_assert in RoomDesign.h
        // keeps their counts equal.
        const auto path = (base / roomInfos[i].fileName).string();
        const WavInfo info { std::string ("Room impulse response: ") + roomDesigns[i].description, software };
        if (! writeWav24 (path, synthesiseRoom (roomDesigns[i]), info))
            return {};
        written.push_back (path);
    }
    return written;
}
} // namespace soundgen
} // namespace lullora
