#pragma once

#include <algorithm>
#include <cmath>

namespace lullora
{
// How a room response is split between the zero-latency head on the audio
// thread and the tail on the worker. The head's cost grows with its length
// over the block size, the tail's with the response over the partition, so
// the partition sits near sqrt (length x block / 2) (measured with the room
// benchmarks at 44.1 to 192 kHz and 32 to 512-sample blocks). A partition
// spans several host blocks, so that the worker has time for it however the
// host cuts its blocks, and the head covers the first two partitions.
struct RoomPartition
{
    static constexpr int minimumPartition = 512;
    static constexpr int maximumPartition = 16384;
    static constexpr int blocksPerPartition = 4;

    static int nextPowerOfTwo (int n) noexcept
    {
        int p = 1;
        while (p < n)
            p *= 2;
        return p;
    }

    // The tail's partition for a response of length samples played in host
    // blocks of at most maxBlock samples; the head is twice as long.
    static int partitionFor (int length, int maxBlock) noexcept
    {
        const int block = nextPowerOfTwo (std::max (1, maxBlock));
        const auto balanced = (int) std::sqrt ((double) std::max (1, length) * block / 2.0);
        const int lowest = std::max (minimumPartition, blocksPerPartition * block);
        return std::max (lowest, std::min (maximumPartition, nextPowerOfTwo (balanced)));
    }
};
} // namespace lullora
