// The voice's four-sample filter forms against the sample-by-sample sections
// they stand for: the same sound to within single-precision rounding, across
// run lengths that leave odd samples, the resonator line's wrap and delays too
// short for four samples at once.

#include "engine/CharacterFilter.h"
#include "engine/FourSampleBiquad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace lullora
{
namespace
{
// A fixed noise burst with silences, so that tails ring out between bursts.
std::vector<float> testSignal (int length)
{
    std::vector<float> x ((size_t) length);
    uint32_t state = 12345u;
    for (int i = 0; i < length; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const float noise = (float) (state >> 8) / 16777216.0f * 2.0f - 1.0f;
        x[(size_t) i] = (i / 3000) % 3 == 2 ? 0.0f : 0.5f * noise;
    }
    return x;
}

struct SectionCase
{
    const char* name;
    bool lowPass;
    float frequency;
    float rate;
};

// Runs of four, with a few shorter runs between them.
std::vector<int> mixedRuns() { return { 4, 4, 3, 4, 1, 4, 4, 2, 4 }; }

TEST (FourSampleBiquad, IsAsAccurateAsTheSampleBySampleSection)
{
    // Against the same coefficients run in double, the four-sample form must
    // be no further off than the single-precision section itself, also where
    // the band-pass's poles crowd together near 1.
    const SectionCase cases[] = {
        { "Antique tone, 44.1 kHz", true, 3800.0f, 44100.0f },
        { "Modern tone near Nyquist, 44.1 kHz", true, 20000.0f, 44100.0f },
        { "Antique tone, 192 kHz", true, 3800.0f, 192000.0f },
        { "lowest band-pass, 192 kHz", false, 65.8f, 192000.0f },
        { "lowest band-pass, 44.1 kHz", false, 65.8f, 44100.0f },
        { "highest band-pass, 44.1 kHz", false, 2809.0f, 44100.0f },
    };
    const auto x = testSignal (40000);

    for (const auto& c : cases)
    {
        VoiceBiquad section;
        if (c.lowPass)
            section.setButterworthLowPass (c.frequency, c.rate);
        else
            section.setBandPass (c.frequency, CombResonator::bandPassQ, c.rate);
        FourSampleBiquad block;
        block.design (section);

        std::vector<double> exact (x.size());
        double s1 = 0.0, s2 = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            const double y = section.b0 * (double) x[i] + s1;
            s1 = section.b1 * (double) x[i] - section.a1 * y + s2;
            s2 = section.b2 * (double) x[i] - section.a2 * y;
            exact[i] = y;
        }

        VoiceBiquad scalar = section;
        std::vector<float> stepped (x.size()), grouped (x.size());
        for (size_t i = 0; i < x.size(); ++i)
            stepped[i] = scalar.process (x[i]);

        Float4 state = block.stateOf (section);
        const auto runs = mixedRuns();
        for (size_t i = 0, r = 0; i < x.size(); ++r)
        {
            const int n = (int) std::min<size_t> ((size_t) runs[r % runs.size()], x.size() - i);
            alignas (16) float lanes[4] {};
            std::copy (x.begin() + (long) i, x.begin() + (long) i + n, lanes);
            const Float4 y = n == 4 ? block.process (Float4::load (lanes), state)
                                    : block.processPart (Float4::load (lanes), n, state);
            y.store (lanes);
            std::copy (lanes, lanes + n, grouped.begin() + (long) i);
            i += (size_t) n;
        }

        double steppedError = 0.0, groupedError = 0.0, size = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            steppedError = std::max (steppedError, std::abs (stepped[i] - exact[i]));
            groupedError = std::max (groupedError, std::abs (grouped[i] - exact[i]));
            size = std::max (size, std::abs (exact[i]));
        }
        EXPECT_LE (groupedError, std::max (2.0 * steppedError, 1.0e-6 * size))
            << c.name << ": sample by sample " << steppedError << ", four at a time " << groupedError;

        // The state handed back in the section's own words continues the sound.
        VoiceBiquad handedBack = section;
        block.copyStateTo (state, handedBack);
        EXPECT_NEAR (handedBack.process (0.0f), (float) (s1), 1.0e-5 * size) << c.name;
    }
}

struct FilterCase
{
    const char* name;
    float rate;
    float cutoff;
    float resonance;
    float mix;
};

// Renders through the character filter in runs of the given lengths, adding
// onto a constant on the left so that "adds to" is checked too.
std::vector<float> renderInRuns (CharacterFilter& filter, const std::vector<float>& x, const std::vector<int>& runs,
                                 std::vector<float>& right)
{
    std::vector<float> left (x.size(), 0.25f);
    right.assign (x.size(), 0.0f);
    size_t done = 0;
    for (size_t r = 0; done < x.size(); ++r)
    {
        const int n = (int) std::min<size_t> ((size_t) runs[r % runs.size()], x.size() - done);
        filter.render (x.data() + done, left.data() + done, right.data() + done, n);
        done += (size_t) n;
    }
    return left;
}

// The chain one sample at a time, in float or in double: band-pass, comb with
// its interpolated read, mix, tone low-pass.
template <typename Real>
std::vector<Real> chainSampleBySample (const FilterCase& c, const std::vector<float>& x)
{
    VoiceBiquad bandPass, tone;
    bandPass.setBandPass (c.resonance, CombResonator::bandPassQ, c.rate);
    tone.setButterworthLowPass (c.cutoff, c.rate);
    struct Section
    {
        const VoiceBiquad& f;
        Real s1 = 0, s2 = 0;
        Real process (Real in)
        {
            const Real y = (Real) f.b0 * in + s1;
            s1 = (Real) f.b1 * in - (Real) f.a1 * y + s2;
            s2 = (Real) f.b2 * in - (Real) f.a2 * y;
            return y;
        }
    } band { bandPass }, low { tone };

    const float delay = 2.0f * c.rate / c.resonance;
    const int whole = (int) delay;
    const Real fraction = (Real) (delay - std::floor (delay));
    std::vector<Real> line ((size_t) CombResonator::lineLength, Real (0));
    int write = 0;
    Real previous = 0;
    const Real wet = (Real) CombResonator::outputGainFactor * (Real) c.mix, dry = Real (1) - (Real) c.mix;

    std::vector<Real> y (x.size());
    for (size_t i = 0; i < x.size(); ++i)
    {
        const Real b = band.process ((Real) x[i]);
        const int read = (write - whole + CombResonator::lineLength) % CombResonator::lineLength;
        const Real cur = line[(size_t) read];
        const Real r = fraction * previous + (Real (1) - fraction) * cur;
        previous = cur;
        line[(size_t) write] = (Real) CombResonator::feedbackGain * r + b;
        write = (write + 1) % CombResonator::lineLength;
        y[i] = low.process ((Real) x[i] * dry + r * wet);
    }
    return y;
}

TEST (CharacterFilter, IsAsAccurateAsTheSampleBySampleChain)
{
    const FilterCase cases[] = {
        { "Antique, 44.1 kHz", 44100.0f, 3800.0f, 590.48f, 0.5f },
        { "Vintage, high note, 48 kHz", 48000.0f, 8544.87f, 2809.0f, 0.25f },
        { "Antique, lowest note, 96 kHz", 96000.0f, 3800.0f, 65.8f, 0.5f },
        { "Modern: no resonance", 44100.0f, 20000.0f, 590.48f, 0.0f },
    };
    // 70000 samples pass the resonator line's end (64000) once.
    const auto x = testSignal (70000);
    const std::vector<int> runs { 64, 3, 250, 1, 7, 64, 130 };

    for (const auto& c : cases)
    {
        CharacterFilter filter;
        filter.prepare (c.rate);
        filter.startNote (c.cutoff, c.rate, c.resonance, c.mix);
        std::vector<float> right;
        const auto left = renderInRuns (filter, x, runs, right);

        const auto exact = chainSampleBySample<double> (c, x);
        const auto stepped = chainSampleBySample<float> (c, x);
        double steppedError = 0.0, filterError = 0.0, size = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            ASSERT_EQ (left[i], 0.25f + right[i]) << c.name << ": both channels get the same sample " << i;
            steppedError = std::max (steppedError, std::abs (stepped[i] - exact[i]));
            filterError = std::max (filterError, std::abs (right[i] - exact[i]));
            size = std::max (size, std::abs (exact[i]));
        }
        EXPECT_GT (size, 0.01) << c.name;
        EXPECT_LE (filterError, std::max (2.0 * steppedError, 2.0e-6 * size))
            << c.name << ": sample by sample " << steppedError << ", four at a time " << filterError;
    }
}

TEST (CombResonator, FourSamplesAtOnceMatchOneByOne)
{
    // Delays from under four samples (taken one by one) to nearly the whole
    // line (reads and writes wrap apart), over more than one pass of the line.
    const float delays[] = { 3.5f, 4.25f, 163.7f, 63990.5f };
    const auto b = testSignal (140000);
    for (float delay : delays)
    {
        CombResonator grouped, single;
        for (auto* comb : { &grouped, &single })
        {
            comb->prepare (48000.0f);
            comb->tune (2.0f * 48000.0f / delay);
        }
        auto g = grouped.cursor();
        auto s = single.cursor();
        for (size_t i = 0; i < b.size(); i += 4)
        {
            alignas (16) float lanes[4];
            g.feed4 (Float4::loadUnaligned (b.data() + i)).store (lanes);
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ (lanes[k], s.feed (b[i + (size_t) k])) << "delay " << delay << ", sample " << i + (size_t) k;
        }
        EXPECT_EQ (g.writeIndex, s.writeIndex);
    }
}

TEST (CharacterFilter, ToneStateCarriesOverToTheNextNote)
{
    // A new note redesigns the tone filter but keeps its state: the first
    // samples after a loud note still hold its tail.
    CharacterFilter filter;
    filter.prepare (44100.0f);
    filter.startNote (3800.0f, 44100.0f, 590.48f, 0.0f);
    const std::vector<float> loud (64, 1.0f), silence (4, 0.0f);
    std::vector<float> out (64, 0.0f);
    filter.render (loud.data(), out.data(), nullptr, 64);

    filter.startNote (8544.87f, 44100.0f, 590.48f, 0.0f);
    std::vector<float> tail (4, 0.0f);
    filter.render (silence.data(), tail.data(), nullptr, 4);
    EXPECT_GT (std::abs (tail[0]), 0.1f);

    CharacterFilter fresh;
    fresh.prepare (44100.0f);
    fresh.startNote (8544.87f, 44100.0f, 590.48f, 0.0f);
    std::vector<float> quiet (4, 0.0f);
    fresh.render (silence.data(), quiet.data(), nullptr, 4);
    EXPECT_EQ (quiet[0], 0.0f);
}
} // namespace
} // namespace lullora
