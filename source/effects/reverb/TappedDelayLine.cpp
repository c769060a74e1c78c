#include "TappedDelayLine.h"

#include "common/Assert.h"

#include <algorithm>
#include <cstddef>

namespace lullora::reverb
{
void TappedDelayLine::resize (int slots)
{
    slots = std::max (slots, 0);
    if (slots != length)
    {
        AlignedVector<float> fresh (2 * static_cast<std::size_t> (slots) + extraCopies, 0.0f);
        history.swap (fresh);
        length = slots;
        for (Tap& tap : taps)
            updateDelay (tap, tap.delay);
    }
    clear();
}

void TappedDelayLine::clear() noexcept
{
    std::fill (history.begin(), history.end(), 0.0f);
    writeIndex = 0;
}

void TappedDelayLine::setTapCount (int vectors) noexcept { tapCount = std::clamp (vectors, 0, maxTapVectors); }

void TappedDelayLine::setTap (int k, Float4 delaySamples, Float4 gain) noexcept
{
    if (! isTapIndex (k))
        return;
    taps[k].gain = gain;
    updateDelay (taps[k], delaySamples);
}

void TappedDelayLine::setTapDelay (int k, Float4 delaySamples) noexcept
{
    if (isTapIndex (k))
        updateDelay (taps[k], delaySamples);
}

void TappedDelayLine::setTapGain (int k, Float4 gain) noexcept
{
    if (! isTapIndex (k))
        return;
    taps[k].gain = gain;
    updateWeights (taps[k]);
}

void TappedDelayLine::updateDelay (Tap& tap, Float4 delaySamples) const noexcept
{
    // max returns its second operand for a NaN lane, so a NaN delay reads as 0.
    Float4 limited = max (delaySamples, Float4 (0.0f));
    if (length > 0)
        limited = min (limited, Float4 (static_cast<float> (length - 1)));
    tap.delay = limited;

    const Float4 whole = truncate (limited);
    tap.frac = limited - whole;
    const Int4 wholeLanes = toInt4 (whole);
    for (int lane = 0; lane < lanes; ++lane)
        tap.whole[lane] = wholeLanes.lanes[lane];
    updateWeights (tap);
}

void TappedDelayLine::updateWeights (Tap& tap) noexcept
{
    const simde__m128 older = (tap.gain * tap.frac).v;
    const simde__m128 newer = (tap.gain * (Float4 (1.0f) - tap.frac)).v;
    // {older0, newer0, older1, newer1} and {older2, newer2, older3, newer3}
    tap.pairWeights[0] = simde_mm_unpacklo_ps (older, newer);
    tap.pairWeights[1] = simde_mm_unpackhi_ps (older, newer);
}

int TappedDelayLine::collectTerms (Term* terms) const noexcept
{
    int count = 0;
    for (int k = 0; k < tapCount; ++k)
    {
        const Tap& tap = taps[k];
        alignas (16) float w[2][lanes];
        tap.pairWeights[0].store (w[0]);
        tap.pairWeights[1].store (w[1]);
        for (int half = 0; half < 2; ++half)
        {
            // Two taps without gain (the unused lanes of a last tap vector)
            // would add four zeros, one to each partial sum: leaving them out
            // keeps every sum as it is and the other terms on their partials.
            if (w[half][0] == 0.0f && w[half][1] == 0.0f && w[half][2] == 0.0f && w[half][3] == 0.0f)
                continue;
            for (int pair = 0; pair < 2; ++pair)
            {
                const int whole = tap.whole[2 * half + pair];
                terms[count++] = { Float4 (w[half][2 * pair]), whole + 1, -(whole + 1) };
                terms[count++] = { Float4 (w[half][2 * pair + 1]), whole, -whole };
            }
        }
    }
    return count;
}

void TappedDelayLine::processBlock (const float* input, float* output, int n) noexcept
{
    if (n <= 0)
        return;
    LULLORA_ASSERT (input + n <= output || output + n <= input);

    Term terms[maxTapVectors * 2 * lanes];
    const int termCount = collectTerms (terms);

    // A run of samples is stored before any of its outputs is read. That reads
    // what process() would have read only while no sample of the run lands on
    // a slot a read of an earlier sample of the run still needs: runs no
    // longer than the shortest distance from a read to the write position.
    int longestRun = n;
    for (int t = 0; t < termCount; ++t)
        if (terms[t].back < length)
            longestRun = std::min (longestRun, length - terms[t].back);

    if (length == 0 || termCount == 0 || longestRun < lanes)
    {
        processBlockSamples (input, output, n);
        return;
    }
    longestRun -= longestRun % lanes;
#if REVERB_WIDE_VECTORS
    const bool wide = WideVectors::inUse();
#endif

    for (int done = 0; done < n;)
    {
        const int run = std::min (longestRun, n - done);
        const int first = writeIndex;
        storeRun (input + done, run);

        // Two groups of four samples at a time share each term's offset and
        // weight; a lone last group runs on its own.
        int group = 0;
#if REVERB_WIDE_VECTORS
        if (wide)
            group = sumGroupPairsWide (terms, termCount, first, run, output + done);
#endif
        for (; group + lanes < run; group += 2 * lanes)
        {
            // The second group's window follows the first's without a wrap:
            // the extra copies hold what lies past the second copy.
            const float* const first0 = windowAt (first + group);
            const float* const first1 = first0 + lanes;
            Float4 partial0[lanes], partial1[lanes];
            for (int t = 0; t < termCount; t += lanes)
                for (int p = 0; p < lanes; ++p)
                {
                    const Term& term = terms[t + p];
                    Float4 weight = term.weight;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
                    // One load of the weight for both groups, not one each.
                    asm("" : "+x"(weight.v));
#endif
                    partial0[p] += Float4::loadUnaligned (first0 + term.offset) * weight;
                    partial1[p] += Float4::loadUnaligned (first1 + term.offset) * weight;
                }
            storeGroup ((partial0[0] + partial0[1]) + (partial0[2] + partial0[3]), output + done + group, run - group);
            storeGroup ((partial1[0] + partial1[1]) + (partial1[2] + partial1[3]), output + done + group + lanes,
                        run - group - lanes);
        }
        if (group < run)
        {
            const float* const window = windowAt (first + group);
            Float4 partial[lanes];
            for (int t = 0; t < termCount; t += lanes)
                for (int p = 0; p < lanes; ++p)
                    partial[p] += Float4::loadUnaligned (window + terms[t + p].offset) * terms[t + p].weight;
            storeGroup ((partial[0] + partial[1]) + (partial[2] + partial[3]), output + done + group, run - group);
        }
        done += run;
    }
}

const float* TappedDelayLine::windowAt (int newest) const noexcept
{
    LULLORA_ASSERT (newest >= 0 && newest < 2 * length);
    if (newest >= length)
        newest -= length;
    // Sample newest - back sits at newest + length - back, 0 to 2 length; the
    // extra copies cover the runs of four or eight from the last ones.
    return history.data() + newest + length;
}

void TappedDelayLine::storeGroup (Float4 sum, float* output, int remaining) noexcept
{
    if (remaining >= lanes)
    {
        sum.storeUnaligned (output);
        return;
    }
    alignas (16) float out[lanes];
    sum.store (out);
    for (int i = 0; i < remaining; ++i)
        output[i] = out[i];
}

void TappedDelayLine::storeRun (const float* input, int n) noexcept
{
    float* const h = history.data();
    for (int done = 0; done < n;)
    {
        const int chunk = std::min (n - done, length - writeIndex);
        const float* const from = input + done;
        std::copy (from, from + chunk, h + writeIndex);
        std::copy (from, from + chunk, h + writeIndex + length);
        for (int i = writeIndex; i < std::min (writeIndex + chunk, extraCopies); ++i)
            h[2 * length + i] = from[i - writeIndex];
        writeIndex += chunk;
        if (writeIndex == length)
            writeIndex = 0;
        done += chunk;
    }
}

void TappedDelayLine::processBlockSamples (const float* input, float* output, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        output[i] = process (input[i]);
}
} // namespace lullora::reverb
