// The early reflections' eight-lane form: pairs of four-sample groups summed
// as one AVX vector, every lane in the same order as the four-lane loop.
// Compiled with -mavx2 (see source/effects/CMakeLists.txt); called only where
// WideVectors::inUse().

#include "Inlining.h"
#include "TappedDelayLine.h"

#include <algorithm>
#include <cstddef>

namespace lullora::reverb
{
namespace
{
// Eight samples from each window, each term weighing all of them: the
// four-lane loop's pair of groups per window, the first group in the low
// half, every lane summed in the same order.
template <std::size_t count, typename Term>
void sumWindows (const float* const* windows, const Term* terms, int termCount, simde__m256* sums) noexcept
{
    constexpr int lanes = TappedDelayLine::lanes;
    simde__m256 partial[count][lanes] = {};
    for (int t = 0; t < termCount; t += lanes)
        for (int p = 0; p < lanes; ++p)
        {
            const Term& term = terms[t + p];
            const simde__m256 weight = simde_mm256_broadcast_ss (reinterpret_cast<const float*> (&term.weight));
            for (std::size_t w = 0; w < count; ++w)
                partial[w][p] = simde_mm256_add_ps (partial[w][p],
                                                    simde_mm256_mul_ps (simde_mm256_loadu_ps (windows[w] + term.offset),
                                                                        weight));
        }
    for (std::size_t w = 0; w < count; ++w)
        sums[w] = simde_mm256_add_ps (simde_mm256_add_ps (partial[w][0], partial[w][1]),
                                      simde_mm256_add_ps (partial[w][2], partial[w][3]));
}

// The first remaining samples of eight, as many as there are.
void storeEight (simde__m256 sums, float* output, int remaining) noexcept
{
    constexpr int lanes = TappedDelayLine::lanes;
    if (remaining >= 2 * lanes)
    {
        simde_mm256_storeu_ps (output, sums);
        return;
    }
    alignas (32) float out[2 * lanes];
    simde_mm256_store_ps (out, sums);
    std::copy (out, out + remaining, output);
}
} // namespace

REVERB_INLINE_ALL_CALLS int TappedDelayLine::sumGroupPairsWide (const Term* terms, int termCount, int first, int run,
                                                                float* output) const noexcept
{
    int group = 0;
    // Two pairs at a time where the run holds them: their sums wait on the
    // adds before them, and two independent pairs keep the adders busy.
    for (; group + 3 * lanes < run; group += 4 * lanes)
    {
        const float* const windows[] = { windowAt (first + group), windowAt (first + group + 2 * lanes) };
        simde__m256 sums[2];
        sumWindows<2> (windows, terms, termCount, sums);
        storeEight (sums[0], output + group, run - group);
        storeEight (sums[1], output + group + 2 * lanes, run - group - 2 * lanes);
    }
    for (; group + lanes < run; group += 2 * lanes)
    {
        const float* const windows[] = { windowAt (first + group) };
        simde__m256 sums[1];
        sumWindows<1> (windows, terms, termCount, sums);
        storeEight (sums[0], output + group, run - group);
    }
    return group;
}
} // namespace lullora::reverb
