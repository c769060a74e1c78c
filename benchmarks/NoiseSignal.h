#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace lullora
{
// A fixed stretch of white noise per channel, from a seeded generator so that
// every run feeds the same input, handed out block by block in a cycle.
class NoiseSignal
{
public:
    static constexpr float level = 0.5f;

    NoiseSignal (int channels, int samplesPerBlock, int blocksInCycle, unsigned seed = 20240611u)
        : blockSize (samplesPerBlock), blocks (blocksInCycle), samples ((std::size_t) channels)
    {
        std::minstd_rand generator (seed);
        std::uniform_real_distribution<float> uniform (-level, level);
        for (auto& channel : samples)
        {
            channel.resize ((std::size_t) (samplesPerBlock * blocksInCycle));
            for (auto& s : channel)
                s = uniform (generator);
        }
    }

    // Copies the next block of every channel into destination.
    void copyNextBlock (float* const* destination, int channels) noexcept
    {
        const auto offset = (std::size_t) (next * blockSize);
        for (int c = 0; c < channels; ++c)
        {
            const float* source = samples[(std::size_t) c].data() + offset;
            std::copy (source, source + blockSize, destination[c]);
        }
        next = next + 1 < blocks ? next + 1 : 0;
    }

private:
    int blockSize;
    int blocks;
    int next = 0;
    std::vector<std::vector<float>> samples;
};
} // namespace lullora
