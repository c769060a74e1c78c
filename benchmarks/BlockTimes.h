#pragma once

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace lullora
{
// The thread's CPU time of every block, stored without allocating while the
// run is timed, for the typical and the worst blocks against their time slot.
// CPU time leaves out the moments the system gives the core to other
// programs, which wall time on a shared machine is full of; what remains in
// the worst block can still include a virtual machine's own pauses, so the
// 99.9th percentile is given beside it. Reading the clock costs a system call,
// about 0.2 us, counted in the block.
class BlockTimes
{
public:
    explicit BlockTimes (std::size_t blocks) { nanoseconds.reserve (blocks); }

    template <typename Process>
    void time (Process&& process)
    {
        const double start = threadCpuNanoseconds();
        process();
        const double end = threadCpuNanoseconds();
        if (nanoseconds.size() < nanoseconds.capacity())
            nanoseconds.push_back (end - start);
    }

    // The time that the given fraction of blocks (0 to 1) stays within.
    double percentile (double fraction) const
    {
        if (nanoseconds.empty())
            return 0.0;
        auto sorted = nanoseconds;
        const auto index = std::min (sorted.size() - 1, (std::size_t) (fraction * (double) sorted.size()));
        std::nth_element (sorted.begin(), sorted.begin() + (std::ptrdiff_t) index, sorted.end());
        return sorted[index];
    }

    double worst() const { return nanoseconds.empty() ? 0.0 : *std::max_element (nanoseconds.begin(), nanoseconds.end()); }

    const std::vector<double>& all() const noexcept { return nanoseconds; }

private:
    static double threadCpuNanoseconds() noexcept
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec * 1.0e9 + (double) now.tv_nsec;
    }

    std::vector<double> nanoseconds;
};
} // namespace lullora
