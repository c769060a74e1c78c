#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// Two clocks per block, stored without allocating while the run is timed, for
// the worst blocks against their time slot:
// - the thread's CPU time: the work the block itself took;
// - wall time: what a host's deadline sees, which on a busy machine also holds
//   the moments the scheduler gave the core to other work.
// Reading the CPU clock costs a system call, about 0.2 us, counted in the block.
class BlockTimes
{
public:
    explicit BlockTimes (std::size_t blocks)
    {
        cpu.reserve (blocks);
        wall.reserve (blocks);
    }

    template <typename Process>
    void time (Process&& process)
    {
        const double cpuStart = threadCpuNanoseconds();
        const auto wallStart = std::chrono::steady_clock::now();
        process();
        const auto wallEnd = std::chrono::steady_clock::now();
        const double cpuEnd = threadCpuNanoseconds();
        if (cpu.size() < cpu.capacity())
        {
            cpu.push_back (cpuEnd - cpuStart);
            wall.push_back (std::chrono::duration<double, std::nano> (wallEnd - wallStart).count());
        }
    }

    double worstCpu() const { return worst (cpu); }
    double worstWall() const { return worst (wall); }

    // The wall time that the given fraction of blocks (0 to 1) stays within.
    double wallPercentile (double fraction) const
    {
        if (wall.empty())
            return 0.0;
        auto sorted = wall;
        const auto index = std::min (sorted.size() - 1, (std::size_t) (fraction * (double) sorted.size()));
        std::nth_element (sorted.begin(), sorted.begin() + (std::ptrdiff_t) index, sorted.end());
        return sorted[index];
    }

private:
    static double threadCpuNanoseconds() noexcept
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec * 1.0e9 + (double) now.tv_nsec;
    }

    static double worst (const std::vector<double>& times)
    {
        return times.empty() ? 0.0 : *std::max_element (times.begin(), times.end());
    }

    std::vector<double> cpu, wall;
};
