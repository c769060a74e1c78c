// lullora-assetpack: writes the window's asset archive from a list of files,
// and lists an archive's directory.
//
//   lullora-assetpack pack <archive> <file> [<file> ...]
//       Each file is stored under its own file name, in the order given.
//   lullora-assetpack list <archive>
//       One line per entry: index, offset, size and name.
//
// Exits with 1 and one line on standard error when a name is too long or used
// twice, a file cannot be read, or the archive cannot be written or read.

#include "assets/AssetArchiveDirectory.h"
#include "assets/AssetArchiveWriter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace lullora::archive
{
namespace
{
namespace fs = std::filesystem;

std::optional<std::vector<uint8_t>> readFile (const fs::path& path)
{
    std::error_code error;
    if (! fs::is_regular_file (path, error))
        return std::nullopt;

    std::ifstream in (path, std::ios::binary);
    if (! in)
        return std::nullopt;

    std::vector<uint8_t> bytes { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
    if (in.bad())
        return std::nullopt;
    return bytes;
}

int fail (const std::string& message)
{
    std::cerr << "lullora-assetpack: " << message << '\n';
    return 1;
}

int pack (const fs::path& archivePath, const std::vector<fs::path>& files)
{
    std::vector<PackedEntry> entries;
    for (const auto& file : files)
    {
        auto bytes = readFile (file);
        if (! bytes)
            return fail ("cannot read " + file.string());
        entries.push_back ({ file.filename().string(), std::move (*bytes) });
    }

    if (const auto problem = whyUnpackable (entries); ! problem.empty())
        return fail (problem);

    // Written beside the archive first, so a failed run never leaves half an archive.
    const auto archive = writeArchive (entries);
    auto partial = archivePath;
    partial += ".partial";
    {
        std::ofstream out (partial, std::ios::binary | std::ios::trunc);
        out.write (reinterpret_cast<const char*> (archive.data()), static_cast<std::streamsize> (archive.size()));
        if (! out.flush())
            return fail ("cannot write " + partial.string());
    }

    std::error_code error;
    fs::rename (partial, archivePath, error);
    if (error)
        return fail ("cannot write " + archivePath.string() + ": " + error.message());
    return 0;
}

int list (const fs::path& archivePath)
{
    const auto bytes = readFile (archivePath);
    if (! bytes)
        return fail ("cannot read " + archivePath.string());

    const AssetArchiveDirectory directory (bytes->data(), bytes->size(), static_cast<int64_t> (bytes->size()));
    if (! directory.isUsable())
        return fail (archivePath.string() + " is not a whole asset archive");

    std::cout << directory.size() << " entries\n";
    for (uint32_t index = 0; index < directory.size(); ++index)
    {
        const auto field = reinterpret_cast<const char*> (directory.nameField (index));
        const std::string name (field, strnlen (field, static_cast<std::size_t> (nameFieldSize)));
        EntryLocation location;
        if (directory.locate (index, location))
            std::printf ("%4u %10lld %10lld  %s\n", index, static_cast<long long> (location.offset),
                         static_cast<long long> (location.size), name.c_str());
        else
            std::printf ("%4u %10s %10s  %s\n", index, "damaged", "-", name.c_str());
    }
    return 0;
}

int usage()
{
    std::cerr << "usage: lullora-assetpack pack <archive> <file> [<file> ...]\n"
                 "       lullora-assetpack list <archive>\n";
    return 2;
}
} // namespace
} // namespace lullora::archive

int main (int argc, char** argv)
{
    using namespace lullora::archive;

    if (argc >= 3 && std::strcmp (argv[1], "pack") == 0)
        return pack (argv[2], std::vector<fs::path> (argv + 3, argv + argc));
    if (argc == 3 && std::strcmp (argv[1], "list") == 0)
        return list (argv[2]);
    return usage();
}
