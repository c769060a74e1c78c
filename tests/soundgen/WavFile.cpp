/*
 * Reads a whole WAVE file into memory and parses it into a WavFile. It checks the RIFF header,
 * then walks the chunks in order, recording every id. It decodes fmt, decodes 24-bit PCM data only
 * if fmt came first, and takes INAM text from a LIST/INFO chunk. Any size inconsistency returns
 * the struct as filled so far with wellFormed still false.
 */
#include "WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace lullora::soundgen
{
namespace
{
std::uint32_t readLittle (const std::vector<char>& b, std::size_t at, int count)
{
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i)
        v |= static_cast<std::uint32_t> (static_cast<unsigned char> (b[at + static_cast<std::size_t> (i)])) << (8 * i);
    return v;
}

std::string fourCC (const std::vector<char>& b, std::size_t at) { return std::string (b.data() + at, 4); }

void readInfo (const std::vector<char>& b, std::size_t at, std::size_t end, WavFile& wav)
{
    // Only a LIST chunk whose body starts with the INFO form type is searched for a name.
    if (end - at < 4 || fourCC (b, at) != "INFO")
        return;
    for (std::size_t p = at + 4; p + 8 <= end;)
    {
        const auto size = readLittle (b, p + 4, 4);
        if (fourCC (b, p) == "INAM" && p + 8 + size <= end)
            wav.infoName = std::string (b.data() + p + 8, strnlen (b.data() + p + 8, size));
        // RIFF pads odd-sized chunks to an even length. For example, a 5-byte INAM advances 8 + 5
        // + 1 = 14 bytes.
        p += 8 + size + (size & 1u);
    }
}
} // namespace

std::vector<char> readFileBytes (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

WavFile readWavFile (const std::string& path)
{
    WavFile wav;
    const auto b = readFileBytes (path);
    // The RIFF size field must equal the file length minus 8 exactly.
    if (b.size() < 12 || fourCC (b, 0) != "RIFF" || fourCC (b, 8) != "WAVE" || readLittle (b, 4, 4) != b.size() - 8)
        return wav;

    bool haveFormat = false, haveData = false;
    std::size_t p = 12;
    while (p + 8 <= b.size())
    {
        const std::string id = fourCC (b, p);
        const std::size_t size = readLittle (b, p + 4, 4);
        const std::size_t body = p + 8;
        // A chunk running past the end of the file stops parsing with wellFormed false.
        if (body + size > b.size())
            return wav;
        wav.chunkIds.push_back (id);

        if (id == "fmt " && size >= 16)
        {
            wav.formatTag = static_cast<int> (readLittle (b, body, 2));
            wav.channelCount = static_cast<int> (readLittle (b, body + 2, 2));
            wav.sampleRate = static_cast<int> (readLittle (b, body + 4, 4));
            // Bits per sample sit at offset 14, after the byte rate and block align, which are not
            // read.
            wav.bitsPerSample = static_cast<int> (readLittle (b, body + 14, 2));
            haveFormat = true;
        }
        else if (id == "data" && haveFormat && wav.bitsPerSample == 24 && wav.channelCount > 0)
        {
            const std::size_t frameBytes = 3u * static_cast<std::size_t> (wav.channelCount);
            // The data size must be a whole number of frames. For example, stereo needs a multiple
            // of 6 bytes.
            if (size % frameBytes != 0)
                return wav;
            wav.samples.assign (static_cast<std::size_t> (wav.channelCount), std::vector<std::int32_t> (size / frameBytes));
            for (std::size_t f = 0; f < size / frameBytes; ++f)
                for (std::size_t c = 0; c < wav.samples.size(); ++c)
                {
                    const std::uint32_t raw = readLittle (b, body + f * frameBytes + 3 * c, 3);
                    // For example, raw 0xFFFFFF shifted up to 0xFFFFFF00 and arithmetically back
                    // down gives -1.
                    wav.samples[c][f] = static_cast<std::int32_t> (raw << 8) >> 8; // sign-extend 24 bits
                }
            haveData = true;
        }
        else if (id == "LIST")
            readInfo (b, body, body + size, wav);

        p = body + size + (size & 1u);
    }
    // Also requires the chunk walk to land exactly on the file's end, so trailing bytes make the
    // file malformed.
    wav.wellFormed = haveFormat && haveData && p == b.size();
    return wav;
}
} // namespace lullora::soundgen
