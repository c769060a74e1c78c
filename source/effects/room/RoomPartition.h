#pragma once

#include <algorithm>
#include <cmath>

namespace lullora
{
// How a room response is split between the zero-latency head on the audio
// thread and the tail on the worker. The head, two partitions long, costs the
// audio thread more the longer it is against the host block; the tail costs
// the worker more, and leaves it less time, the shorter the partition. The
// room benchmarks with the long room, partitions 512 to 16384 forced at
// 44.1 to 192 kHz and 32 to 512-sample blocks: the mean over all threads is
// flat from 1024 to 4096 and grows on both sides (16384 takes four times as
// much at 96 kHz / 32); the audio thread's heaviest block grows with the
// partition (96 kHz / 32: 2.5 % of the slot at 1024, 9 % at 4096, 28 % at
// 16384). A partition near sqrt (length x block / 2) lands in the flat part
// for every case measured. It spans several host blocks, so that the worker
// has time for it however the host cuts its blocks.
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
