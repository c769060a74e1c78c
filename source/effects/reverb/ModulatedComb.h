#pragma once

// A damped comb whose output tap wanders slowly around the loop delay, read
// from a sine table, one LFO per lane. The lanes of the left and right combs
// run at slightly different rates and depths, so the tail never settles into
// a fixed pattern and the two channels drift apart.

#include "DampedComb.h"

#include <cstddef>

namespace lullora::reverb
{
enum class StereoSide
{
    left,
    right
};

// Per-lane offsets added to the modulation rate (Hz) and depth (samples).
struct ModulationOffsets
{
    float rateHz[VectorDelayLine::lanes];
    float depthSamples[VectorDelayLine::lanes];
};

// Indexed by StereoSide.
inline constexpr ModulationOffsets modulationOffsets[2] {
    { { -0.02f, -0.01f, 0.0f, 0.01f }, { -0.05f, -0.03f, 0.0f, -0.02f } },
    { { 0.01f, 0.0f, -0.01f, -0.02f }, { -0.02f, 0.0f, -0.03f, -0.05f } },
};

class ModulatedComb : public DampedComb
{
public:
    static constexpr int lfoTableSize = 65536;
    // Full modulation depth in seconds.
    static constexpr float modulationSpanSeconds = 0.015f;

    // Builds the shared sine table on first use (allocates), so construct on
    // the message thread.
    explicit ModulatedComb (StereoSide side);

    // Modulation rate in Hz; needs the rate set.
    void setModRate (float hz) noexcept;

    // Depth setting 0..1 (1 spans modulationSpanSeconds); needs the rate set.
    void setModDepth (float amount) noexcept;

    // Whether process() may run: in every lane the base delay's whole part
    // plus the modulation depth stays below length - 1.
    bool modulationFits() const noexcept;

    Float4 getLfoIncrement() const noexcept { return lfoIncrement; }
    Float4 getLfoPhase() const noexcept { return lfoPhase; }
    Float4 getModDepth() const noexcept { return depth; }

    // Slot i of the shared table: 0.5 + 0.5 sin(2 pi i / lfoTableSize).
    static float sineTableValue (int i) noexcept { return sinePairs()[2 * (i & (lfoTableSize - 1))]; }

    // x is the late input in every lane; returns the modulated tap (the
    // engine weighs it with the signed late gain, as the damped combs' output).
    // The loop itself feeds back the unmodulated read, and the input enters it
    // unscaled. The base delay's whole part plus the
    // modulation depth must stay below length - 1.
    Float4 process (Float4 x) noexcept
    {
        Float4 before;
        const Float4 current = readBoth (before);

        // Four LFOs from one table, linearly interpolated.
        const Float4 phase = lfoPhase;
        const Index4 wholePhase = simde_mm_cvttps_epi32 (max (phase, Float4 (0.0f)).v);
        const Float4 f = phase - Float4 (simde_mm_cvtepi32_ps (wholePhase));
        Float4 atWhole, atNext;
        lookUp (simde_mm_and_si128 (wholePhase, simde_mm_set1_epi32 (lfoTableSize - 1)), atWhole, atNext);
        const Float4 sweep = atNext * f + atWhole * (Float4 (1.0f) - f);
        lfoPhase = wrapPhase (phase + lfoIncrement);

        // The tap reads the base delay's whole part plus the modulation.
        const Float4 mod = sweep * depth;
        const Index4 wholeMod = simde_mm_cvttps_epi32 (mod.v);
        const Float4 fm = mod - Float4 (simde_mm_cvtepi32_ps (wholeMod));
        const Index4 newer = wrap (simde_mm_sub_epi32 (readIndex, slotsToFlat (wholeMod)));
        const Index4 older = wrapBelow (simde_mm_sub_epi32 (newer, simde_mm_set1_epi32 (lanes)));
        const Float4 tap = (Float4 (1.0f) - fm) * gather (newer) + fm * gather (older);

        const Float4 lp = (c2Frac * before + c2Rest * current) - c1 * lowpass;
        lowpass = lp;
        write (feedback * lp + x);
        advance();
        return tap;
    }

    Float4 process (float x) noexcept { return process (Float4 (x)); }

    // process() with the comb's state held in locals for a run of samples;
    // hand it back with keep() after the run.
    struct Runner
    {
        Cursor line;
        const float* lfo;
        Float4 c1, c2Frac, c2Rest, feedback, lowpass, lfoPhase, lfoIncrement, depth;
        Index4 readIndex;

        int room() const noexcept { return line.room(); }

        void begin() noexcept
        {
            line.begin();
            readIndex = line.readIndexVector();
        }

        void end (int samples) noexcept { line.end (samples); }

        // True when for the next samples every LFO moves forward without
        // reaching the table's end, and every tap lies at or behind the base
        // read and at or after the line's first slot: then process<true>()
        // leaves out the clamps and wraps that handle the rest.
        bool staysInside (int samples) const noexcept { return lfoInside (samples) && tapsInside(); }

        // The two halves of staysInside(): the LFOs for the next samples, and
        // the taps for as long as the read runs on without a wrap.
        bool lfoInside (int samples) const noexcept { return lfoStaysInside (lfoPhase, lfoIncrement, depth, samples); }
        bool tapsInside() const noexcept { return tapsStayInside (line, depth); }

        // Sample i of the stretch; inside as staysInside() answered for it.
        template <bool inside = false>
        Float4 process (int i, Float4 x) noexcept
        {
            return processModulated<inside> (i, x, nextModulation<inside>());
        }

        // The modulation of this sample in samples (the LFO sweep times the
        // depth), moving the LFOs on.
        template <bool inside>
        Float4 nextModulation() noexcept
        {
            // Inside, every phase lies in 0 .. table size, so the clamp at 0
            // and the wrap of the index change nothing and are left out.
            const Float4 phase = lfoPhase;
            const Index4 wholePhase = simde_mm_cvttps_epi32 (inside ? phase.v : max (phase, Float4 (0.0f)).v);
            const Float4 f = phase - Float4 (simde_mm_cvtepi32_ps (wholePhase));
            Float4 atWhole, atNext;
            lookUpPairs (lfo, inside ? wholePhase : simde_mm_and_si128 (wholePhase, simde_mm_set1_epi32 (lfoTableSize - 1)),
                         atWhole, atNext);
            const Float4 sweep = atNext * f + atWhole * (Float4 (1.0f) - f);
            // Inside, wrapPhase() would leave the sum as it is.
            lfoPhase = inside ? phase + lfoIncrement : wrapPhase (phase + lfoIncrement);
            return sweep * depth;
        }

        // A modulation split into its whole samples (toward zero) and the rest.
        struct Modulation
        {
            Index4 whole;
            Float4 fraction;

            explicit Modulation (Float4 mod) noexcept
                : whole (simde_mm_cvttps_epi32 (mod.v)), fraction (mod - Float4 (simde_mm_cvtepi32_ps (whole)))
            {
            }

            Modulation (Index4 w, Float4 f) noexcept : whole (w), fraction (f) {}
            Modulation() noexcept : whole (simde_mm_setzero_si128()) {}

            // The split of the mirrored modulation: the same lanes reversed.
            Modulation mirrored() const noexcept
            {
                return { simde_mm_shuffle_epi32 (whole, SIMDE_MM_SHUFFLE (0, 1, 2, 3)), reversed (fraction) };
            }
        };

        // A sample's modulation as the taps' fast loop reads it: the
        // fraction, and per lane the newer tap's distance in bytes from where
        // the lane's base read stood at sample 0 of the run.
        struct TapOffsets
        {
            alignas (16) int bytes[lanes];
            Float4 fraction;

            TapOffsets() noexcept : bytes() {}

            // The modulation of sample i of the run.
            TapOffsets (const Modulation& m, int i) noexcept : fraction (m.fraction)
            {
                const Index4 back = simde_mm_sub_epi32 (simde_mm_set1_epi32 (i), m.whole);
                simde_mm_store_si128 (reinterpret_cast<simde__m128i*> (bytes), simde_mm_slli_epi32 (back, 4));
            }

            // The modulation of sample i again.
            Modulation modulation (int i) const noexcept
            {
                const Index4 back = simde_mm_srai_epi32 (simde_mm_load_si128 (reinterpret_cast<const simde__m128i*> (bytes)),
                                                         4);
                return { simde_mm_sub_epi32 (simde_mm_set1_epi32 (i), back), fraction };
            }
        };

        // processSplit<true>() for sample i of the run, sample at of the
        // stretch (it leaves readIndex behind, which the next stretch's
        // begin() sets again). The taps are read through the lanes' own read pointers at
        // the offsets, so no index goes from the vector unit through memory
        // to the address units on each sample. The mirrored side reads the
        // other side's offsets and fraction in reverse lane order.
        template <bool mirrored>
        Float4 processAtOffsets (int i, int at, Float4 x, const TapOffsets& offsets) noexcept
        {
            Float4 before;
            const Float4 current = line.readBoth (at, before);

            const int stretchStart = 16 * (i - at);
            const auto tapAt = [&] (int l, int bytesBack) {
                const std::ptrdiff_t offset = offsets.bytes[mirrored ? lanes - 1 - l : l] - stretchStart;
                return *reinterpret_cast<const float*> (reinterpret_cast<const char*> (line.laneRead[l]) + offset
                                                        - bytesBack);
            };
            const Float4 atNewer = simde_mm_setr_ps (tapAt (0, 0), tapAt (1, 0), tapAt (2, 0), tapAt (3, 0));
            constexpr int slotBytes = lanes * static_cast<int> (sizeof (float));
            const Float4 atOlder = simde_mm_setr_ps (tapAt (0, slotBytes), tapAt (1, slotBytes), tapAt (2, slotBytes),
                                                     tapAt (3, slotBytes));
            const Float4 fm = mirrored ? reversed (offsets.fraction) : offsets.fraction;
            const Float4 tap = (Float4 (1.0f) - fm) * atNewer + fm * atOlder;

            const Float4 lp = (c2Frac * before + c2Rest * current) - c1 * lowpass;
            lowpass = lp;
            line.write (at, feedback * lp + x);
            return tap;
        }

        // process() with this sample's modulation given.
        template <bool inside>
        Float4 processModulated (int i, Float4 x, Float4 mod) noexcept
        {
            return processSplit<inside> (i, x, Modulation (mod));
        }

        template <bool inside>
        Float4 processSplit (int i, Float4 x, const Modulation& modulation) noexcept
        {
            Float4 before;
            const Float4 current = line.readBoth (i, before);

            const Index4 wholeMod = modulation.whole;
            const Float4 fm = modulation.fraction;
            // Inside, no tap lies ahead of the base read or before the line's
            // start, so none needs a wrap.
            Index4 newer = simde_mm_sub_epi32 (readIndex, slotsToFlat (wholeMod));
            if (! inside)
            {
                const Index4 end = simde_mm_set1_epi32 (line.flatLength);
                newer = wrapAbove (wrapBelow (newer, end), end);
            }
            Float4 atNewer, atOlder;
            gatherWithPrevious (line.buffer, newer, atNewer, atOlder);
            const Float4 tap = (Float4 (1.0f) - fm) * atNewer + fm * atOlder;
            readIndex = simde_mm_add_epi32 (readIndex, simde_mm_set1_epi32 (lanes));

            const Float4 lp = (c2Frac * before + c2Rest * current) - c1 * lowpass;
            lowpass = lp;
            line.write (i, feedback * lp + x);
            return tap;
        }

        // The two sides' lanes run at mirrored rate and depth offsets. While
        // this runner's LFO phases, increments and depths are the other's in
        // reverse lane order, its modulation is the other's reversed
        // (Modulation::mirrored(), processAtOffsets<true>()), and one LFO
        // computation serves both. Call before a run; keepMirroring() brings
        // the phases in line after it.
        bool mirrors (const Runner& other) const noexcept
        {
            return equal (lfoPhase, reversed (other.lfoPhase)) && equal (lfoIncrement, reversed (other.lfoIncrement))
                   && equal (depth, reversed (other.depth));
        }

        void keepMirroring (const Runner& other) noexcept { lfoPhase = reversed (other.lfoPhase); }

    private:
        static Float4 reversed (Float4 a) noexcept { return simde_mm_shuffle_ps (a.v, a.v, SIMDE_MM_SHUFFLE (0, 1, 2, 3)); }

        // Bit for bit, so that the same operations keep the two equal.
        static bool equal (Float4 a, Float4 b) noexcept
        {
            const simde__m128i x = simde_mm_castps_si128 (a.v), y = simde_mm_castps_si128 (b.v);
            return simde_mm_movemask_epi8 (simde_mm_cmpeq_epi32 (x, y)) == 0xffff;
        }
    };

    Runner runner() noexcept
    {
        return {
            cursor(), lfo, c1, c2Frac, c2Rest, feedback, lowpass, lfoPhase, lfoIncrement, depth, simde_mm_setzero_si128()
        };
    }

    void keep (const Runner& r) noexcept
    {
        VectorDelayLine::keep (r.line);
        lowpass = r.lowpass;
        lfoPhase = r.lfoPhase;
    }

private:
    // The table is stored as pairs {T[i], T[i + 1]} (wrapping at the end), so
    // one 8-byte load per lane fetches both ends of the interpolation.
    static const float* sinePairs();

    // Lane l: T[i[l]] and T[i[l] + 1].
    void lookUp (Index4 index, Float4& atIndex, Float4& atNext) const noexcept { lookUpPairs (lfo, index, atIndex, atNext); }

    // Lane l: T[i[l]] and T[i[l] + 1], the pairs addressed as 8-byte items.
    static void lookUpPairs (const float* lfo, Index4 index, Float4& atIndex, Float4& atNext) noexcept
    {
        IndexLanes i;
        i.take (index);
        const simde__m64* const pairs = reinterpret_cast<const simde__m64*> (lfo);
        const simde__m128 lanes01 = simde_mm_loadh_pi (simde_mm_loadl_pi (simde_mm_setzero_ps(), pairs + i[0]),
                                                       pairs + i[1]);
        const simde__m128 lanes23 = simde_mm_loadh_pi (simde_mm_loadl_pi (simde_mm_setzero_ps(), pairs + i[2]),
                                                       pairs + i[3]);
        atIndex = simde_mm_shuffle_ps (lanes01, lanes23, SIMDE_MM_SHUFFLE (2, 0, 2, 0));
        atNext = simde_mm_shuffle_ps (lanes01, lanes23, SIMDE_MM_SHUFFLE (3, 1, 3, 1));
    }

    // Whether every tap within the deepest modulation of the base read stays
    // at or after the line's first slot for as long as the read runs on
    // without a wrap.
    static bool tapsStayInside (const Cursor& line, Float4 depth) noexcept;

    static bool lfoStaysInside (Float4 phase, Float4 increment, Float4 depth, int samples) noexcept;

    static Float4 wrapPhase (Float4 phase) noexcept
    {
        const Float4 size (static_cast<float> (lfoTableSize));
        phase = phase - select (greaterOrEqual (phase, size), size, Float4 (0.0f));
        return phase + select (lessThan (phase, Float4 (0.0f)), size, Float4 (0.0f));
    }

    const float* lfo;
    Float4 rateOffset;
    Float4 depthOffset;
    Float4 lfoPhase;
    Float4 lfoIncrement;
    Float4 depth;
};
} // namespace lullora::reverb
