#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace lullora
{
// The heaviest block of a steady run whose cost repeats every cycle blocks
// (the room's longest partition): for each position in the cycle, the median
// of that position's blocks over the run, so that a pause of the machine in
// one repetition drops out; of those medians, the largest.
inline double heaviestOfCycle (const std::vector<double>& blockTimes, std::size_t cycle)
{
    cycle = std::max<std::size_t> (1, cycle);
    double heaviest = 0.0;
    std::vector<double> position;
    for (std::size_t p = 0; p < cycle; ++p)
    {
        position.clear();
        for (std::size_t i = p; i < blockTimes.size(); i += cycle)
            position.push_back (blockTimes[i]);
        if (position.empty())
            continue;
        const auto middle = position.begin() + (std::ptrdiff_t) (position.size() / 2);
        std::nth_element (position.begin(), middle, position.end());
        heaviest = std::max (heaviest, *middle);
    }
    return heaviest;
}
} // namespace lullora
