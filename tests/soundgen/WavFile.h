#pragma once

// A strict little reader for the generator's output: walks every chunk of a
// RIFF WAVE file and decodes 24-bit PCM, so the tests see the bytes exactly as
// the plug-in's reader will.

#include <cstdint>
#include <string>
#include <vector>

namespace lullora::soundgen
{
// 24-bit full scale: samples lie in [-fullScale24, fullScale24 - 1].
inline constexpr std::int32_t fullScale24 = 8388608;

struct WavFile
{
    bool wellFormed = false;           // RIFF/WAVE header, sizes consistent, fmt and data present
    std::vector<std::string> chunkIds; // in file order
    int formatTag = 0;
    int channelCount = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::string infoName;                           // INAM text from a LIST/INFO chunk
    std::vector<std::vector<std::int32_t>> samples; // per channel

    std::size_t frames() const { return samples.empty() ? 0 : samples.front().size(); }
};

WavFile readWavFile (const std::string& path);
std::vector<char> readFileBytes (const std::string& path);
} // namespace lullora::soundgen
