// Writes the embedded reverb preset: header, the 26 stored normalised values
// (as their little-endian bytes, one row of the reverb settings table each) and
// 17 zero bytes of padding. Usage: lullora-presetgen <output-file>

#include "engine/LittleEndian.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace lullora
{
namespace
{
// The stored bytes of each value, in row order, exactly as they appear in the file.
const uint32_t storedValueBytes[26] = {
    0x8988883d, 0x00000000, 0x00000000, 0xfe34363c, 0x6f9dd83e, 0x220dd23d, 0x00000000, 0x0000403f, 0xbccf0b3e,
    0xf32d5f3e, 0x1a48833e, 0x3692f73e, 0xe94ef73d, 0x0000803f, 0x0000803f, 0x7099593e, 0xf0284c3f, 0x00000000,
    0xcacc543f, 0x0000803f, 0x41e13a3f, 0x00000000, 0x066b5f3f, 0xe89d253d, 0x0e6bdf3c, 0x00000000,
};

constexpr int paddingBytes = 17;

void appendBytesInOrder (uint32_t bytesAsWritten, std::vector<uint8_t>& out)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back (static_cast<uint8_t> (bytesAsWritten >> shift));
}

constexpr uint32_t fourCharCode (const char (&code)[5])
{
    return (static_cast<uint32_t> (code[0]) << 24) | (static_cast<uint32_t> (code[1]) << 16)
           | (static_cast<uint32_t> (code[2]) << 8) | static_cast<uint32_t> (code[3]);
}
} // namespace
} // namespace lullora

int main (int argc, char** argv)
{
    using namespace lullora;

    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output-file>\n", argv[0]);
        return 2;
    }

    constexpr uint32_t totalSize = 16 + 26 * 4 + paddingBytes;
    std::vector<uint8_t> preset;
    LittleEndian::appendWord (fourCharCode ("Brum"), preset);
    LittleEndian::appendWord (fourCharCode ("Rv3x"), preset);
    appendBytesInOrder (0x00000001, preset);
    LittleEndian::appendWord (totalSize, preset);
    for (uint32_t value : storedValueBytes)
        appendBytesInOrder (value, preset);
    preset.resize (totalSize, 0);

    FILE* file = std::fopen (argv[1], "wb");
    if (file == nullptr)
    {
        std::perror (argv[1]);
        return 1;
    }
    const bool written = std::fwrite (preset.data(), 1, preset.size(), file) == preset.size();
    const bool closed = std::fclose (file) == 0;
    if (! written || ! closed)
    {
        std::fprintf (stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
