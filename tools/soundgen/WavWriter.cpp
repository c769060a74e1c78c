/*
 * Assembles a whole WAVE file in memory as nested chunks and writes it in one call. The file is a
 * RIFF chunk around "WAVE", then fmt, interleaved 24-bit data, and a LIST/INFO chunk holding the
 * name and software strings. Each chunk writes its id and little-endian body size, then the body
 * and a pad byte if the body is odd.
 */
#include "WavWriter.h"

#include "GeneratorConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace lullora
{
namespace soundgen
{
namespace
{
constexpr int bytesPerSample = 3;
constexpr double fullScale = 8388608.0; // 2^23
constexpr std::uint16_t pcmFormat = 1;

class ByteBuffer
{
public:
    void text (const char* fourCC) { bytes.insert (bytes.end(), fourCC, fourCC + 4); }

    // Lowest byte first. For example, 0x123456 with three bytes gives 56 34 12.
    void littleEndian (std::uint32_t value, int byteCount)
    {
        for (int i = 0; i < byteCount; ++i)
            bytes.push_back (static_cast<char> ((value >> (8 * i)) & 0xFFu));
    }

    // Chunks start on even offsets; an odd-sized body is followed by a pad byte
    // that its size does not count.
    void padToEven()
    {
        if (bytes.size() % 2 != 0)
            bytes.push_back (0);
    }

    void append (const ByteBuffer& other) { bytes.insert (bytes.end(), other.bytes.begin(), other.bytes.end()); }
    std::uint32_t size() const { return static_cast<std::uint32_t> (bytes.size()); }
    const std::vector<char>& data() const { return bytes; }

private:
    std::vector<char> bytes;
};

void chunk (ByteBuffer& out, const char* id, const ByteBuffer& body)
{
    out.text (id);
    // The size counts only the body, so the pad byte added below is left out.
    out.littleEndian (body.size(), 4);
    out.append (body);
    out.padToEven();
}

std::int32_t quantise (double x)
{
    const double q = std::round (x * fullScale);
    // Full scale cannot be reached on the positive side. x = 1.0 gives 8388608, clamped to
    // 8388607, while x = -1.0 gives -8388608.
    return static_cast<std::int32_t> (std::clamp (q, -fullScale, fullScale - 1.0));
}

ByteBuffer formatBody (std::size_t channelCount)
{
    const auto channelsField = static_cast<std::uint32_t> (channelCount);
    const auto rate = static_cast<std::uint32_t> (sampleRate);
    const auto blockAlign = channelsField * bytesPerSample;
    ByteBuffer body;
    body.littleEndian (pcmFormat, 2);
    body.littleEndian (channelsField, 2);
    body.littleEndian (rate, 4);
    // Byte rate is the sample rate times the block size, which is six bytes per frame for stereo.
    body.littleEndian (rate * blockAlign, 4);
    body.littleEndian (blockAlign, 2);
    body.littleEndian (8 * bytesPerSample, 2);
    return body;
}

ByteBuffer sampleBody (const Channels& channels)
{
    ByteBuffer body;
    // The frame count comes from the first channel, so every channel is read at that length.
    const std::size_t frames = channels.empty() ? 0 : channels.front().size();
    for (std::size_t i = 0; i < frames; ++i)
        for (const auto& c : channels)
            body.littleEndian (static_cast<std::uint32_t> (quantise (c[i])), bytesPerSample);
    return body;
}

ByteBuffer infoText (const std::string& text)
{
    ByteBuffer body;
    for (char ch : text)
        body.littleEndian (static_cast<unsigned char> (ch), 1);
    // Zero terminator; for example, "abc" becomes a four-byte body.
    body.littleEndian (0, 1);
    return body;
}

ByteBuffer infoList (const WavInfo& info)
{
    ByteBuffer body;
    body.text ("INFO");
    chunk (body, "INAM", infoText (info.name));
    chunk (body, "ISFT", infoText (info.software));
    return body;
}
} // namespace

bool writeWav24 (const std::string& path, const Channels& channels, const WavInfo& info)
{
    ByteBuffer wave;
    wave.text ("WAVE");
    chunk (wave, "fmt ", formatBody (channels.size()));
    chunk (wave, "data", sampleBody (channels));
    chunk (wave, "LIST", infoList (info));

    ByteBuffer file;
    // The RIFF size covers the "WAVE" id and all chunks inside it.
    chunk (file, "RIFF", wave);

    std::ofstream stream (path, std::ios::binary | std::ios::trunc);
    stream.write (file.data().data(), static_cast<std::streamsize> (file.size()));
    // False if the file failed to open or the write failed; the stream's state covers both.
    return static_cast<bool> (stream);
}
} // namespace soundgen
} // namespace lullora
