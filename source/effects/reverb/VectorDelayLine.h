#pragma once

// Four delay lines in one buffer. Every slot holds one sample of each of four
// lanes; the lanes share the write position but each reads at its own delay, so
// one vector operation moves four taps of the reverb at once. The pre-delay,
// the early reflections, the diffusers and the combs are all built on it.

#include "AlignedAllocator.h"
#include "Float4.h"

#include <algorithm>

namespace lullora::reverb
{
class VectorDelayLine
{
public:
    static constexpr int lanes = 4;

    // Sets the number of slots and clears the history. Allocates only when the
    // size changes, so call it from prepare, never while processing; a new size
    // also limits every lane's delay to slots - 1.
    void resize (int slots);

    // Zeroes the history and the read state; the length and delays stay.
    void clear() noexcept;

    // Per lane, in samples; negative lanes become 0 and lanes whose whole
    // part lies beyond the buffer become length - 1. Keeps the history.
    void setDelay (Float4 delaySamples) noexcept;

    int getLength() const noexcept { return length; }
    int getWriteIndex() const noexcept { return writeIndex; }
    Float4 getDelay() const noexcept { return delay; }

    // Lane l returns the value written delay[l] samples before the write still
    // to come in this sample, interpolated linearly between the two whole
    // delays around it. Call once per sample, before write().
    Float4 readInterpolated() noexcept
    {
        Float4 before;
        const Float4 current = readBoth (before);
        return frac * before + oneMinusFrac * current;
    }

    // The two values readInterpolated() blends: each lane's slot at the whole
    // delay (returned) and, in before, the slot the previous sample read. A
    // comb folds the blend into its own filter with this.
    Float4 readBoth (Float4& before) noexcept
    {
        const Float4 current = gather (readIndex);
        before = prevRead;
        prevRead = current;
        return current;
    }

    void write (Float4 value) noexcept { value.store (slots() + writeIndex * lanes); }

    // Moves the write and read positions on by one sample.
    void advance() noexcept
    {
        advanceWrite();
        readIndex = wrapAbove (simde_mm_add_epi32 (readIndex, simde_mm_set1_epi32 (lanes)));
    }

protected:
    // Lane l of slot p lives at float index lanes * p + l of the buffer. The
    // read positions are kept as such flat indices, one per lane.
    using Index4 = simde__m128i;

    static Index4 laneOffsets() noexcept { return simde_mm_setr_epi32 (0, 1, 2, 3); }
    static Index4 slotsToFlat (Index4 slots) noexcept { return simde_mm_slli_epi32 (slots, 2); }

    Index4 flatWriteIndex() const noexcept
    {
        return simde_mm_add_epi32 (simde_mm_set1_epi32 (writeIndex * lanes), laneOffsets());
    }

    // An index below 0 gains one length, one at or past the end loses one.
    Index4 wrap (Index4 p) const noexcept { return wrapAbove (wrapBelow (p)); }

    Index4 wrapBelow (Index4 p) const noexcept { return wrapBelow (p, flatLength); }
    Index4 wrapAbove (Index4 p) const noexcept { return wrapAbove (p, flatLength); }

    static Index4 wrapBelow (Index4 p, Index4 end) noexcept
    {
        const Index4 negative = simde_mm_cmpgt_epi32 (simde_mm_setzero_si128(), p);
        return simde_mm_add_epi32 (p, simde_mm_and_si128 (negative, end));
    }

    static Index4 wrapAbove (Index4 p, Index4 end) noexcept
    {
        const Index4 inside = simde_mm_cmpgt_epi32 (end, p);
        return simde_mm_sub_epi32 (p, simde_mm_andnot_si128 (inside, end));
    }

    // Non-negative index lanes taken apart through memory rather than by
    // shuffles: in the settled runs the vector ports are the busy ones, the
    // load and store ports have room.
    struct IndexLanes
    {
        alignas (16) unsigned lane[lanes];

        void take (Index4 v) noexcept
        {
            simde_mm_store_si128 (reinterpret_cast<simde__m128i*> (lane), v);
#if defined(__GNUC__)
            // Keeps the compiler from turning the reloads back into shuffles.
            asm("" : "+m"(lane));
#endif
        }

        unsigned operator[] (int l) const noexcept { return lane[l]; }
    };

    // Lane l from flat index p[l]: four different slots in one vector.
    Float4 gather (Index4 flat) const noexcept { return gather (slots(), flat); }

    static Float4 gather (const float* b, Index4 flat) noexcept
    {
        const int i0 = simde_mm_cvtsi128_si32 (flat);
        const int i1 = simde_mm_cvtsi128_si32 (simde_mm_shuffle_epi32 (flat, 1));
        const int i2 = simde_mm_cvtsi128_si32 (simde_mm_shuffle_epi32 (flat, 2));
        const int i3 = simde_mm_cvtsi128_si32 (simde_mm_shuffle_epi32 (flat, 3));
        return simde_mm_setr_ps (b[i0], b[i1], b[i2], b[i3]);
    }

    // gather (b, flat) and the slot before each lane's, with the lanes taken
    // apart once. The slot before slot 0 is the guard copy of the last slot.
    static void gatherWithPrevious (const float* b, Index4 flat, Float4& at, Float4& previous) noexcept
    {
        IndexLanes i;
        i.take (flat);
        const float* const before = b - lanes;
        at = simde_mm_setr_ps (b[i[0]], b[i[1]], b[i[2]], b[i[3]]);
        previous = simde_mm_setr_ps (before[i[0]], before[i[1]], before[i[2]], before[i[3]]);
    }

    // The read and write state copied into locals for a run of samples: the
    // same steps as readInterpolated(), write() and advance(), but the compiler
    // can keep everything in registers, since a store into the buffer can no
    // longer change it. The run is cut into stretches in which no position
    // wraps: room() samples from the current position, between begin() and
    // end(). Within one, sample i of the stretch reads every lane i slots on
    // from where it started and writes i slots on, with no index to wrap or
    // take apart. Hand the state back with keep() after the run.
    struct Cursor
    {
        float* buffer;
        int flatLength;
        int length;
        int writeIndex;
        alignas (16) int readIndex[lanes];
        Float4 prevRead, frac, oneMinusFrac;
        const float* laneRead[lanes];
        float* slotWrite;

        int room() const noexcept
        {
            int samples = length - writeIndex;
            for (int l = 0; l < lanes; ++l)
                samples = std::min (samples, (flatLength - readIndex[l] + lanes - 1) / lanes);
            return samples;
        }

        void begin() noexcept
        {
            for (int l = 0; l < lanes; ++l)
                laneRead[l] = buffer + readIndex[l];
            slotWrite = buffer + writeIndex * lanes;
        }

        Float4 readInterpolated (int i) noexcept
        {
            Float4 before;
            const Float4 current = readBoth (i, before);
            return frac * before + oneMinusFrac * current;
        }

        Float4 readBoth (int i, Float4& before) noexcept
        {
            const int at = lanes * i;
            const Float4 current = simde_mm_setr_ps (laneRead[0][at], laneRead[1][at], laneRead[2][at], laneRead[3][at]);
            before = prevRead;
            prevRead = current;
            return current;
        }

        void write (int i, Float4 value) noexcept { value.store (slotWrite + lanes * i); }

        // After a stretch of the given length.
        void end (int samples) noexcept
        {
            for (int l = 0; l < lanes; ++l)
            {
                readIndex[l] += lanes * samples;
                if (readIndex[l] >= flatLength)
                    readIndex[l] -= flatLength;
            }
            writeIndex += samples;
            if (writeIndex == length)
            {
                copyToGuard (buffer, length);
                writeIndex = 0;
            }
        }

        Index4 readIndexVector() const noexcept
        {
            return simde_mm_load_si128 (reinterpret_cast<const simde__m128i*> (readIndex));
        }
    };

    Cursor cursor() noexcept
    {
        Cursor c;
        c.buffer = slots();
        c.flatLength = length * lanes;
        c.length = length;
        c.writeIndex = writeIndex;
        simde_mm_store_si128 (reinterpret_cast<simde__m128i*> (c.readIndex), readIndex);
        c.prevRead = prevRead;
        c.frac = frac;
        c.oneMinusFrac = oneMinusFrac;
        return c;
    }

    void keep (const Cursor& c) noexcept
    {
        readIndex = c.readIndexVector();
        writeIndex = c.writeIndex;
        prevRead = c.prevRead;
    }

    Float4 slot (int index) const noexcept { return Float4::load (slots() + index * lanes); }

    // Slot 0 onwards; one slot before it, the guard holds a copy of the last
    // slot, so that a read one slot before any slot needs no wrap.
    float* slots() noexcept { return buffer.data() + lanes; }
    const float* slots() const noexcept { return buffer.data() + lanes; }

    static void copyToGuard (float* slotZero, int length) noexcept
    {
        Float4::load (slotZero + (length - 1) * lanes).store (slotZero - lanes);
    }

    void advanceWrite() noexcept
    {
        if (++writeIndex == length)
        {
            copyToGuard (slots(), length);
            writeIndex = 0;
        }
    }

    // The guard slot, then length slots.
    AlignedVector<float> buffer;
    int length = 0;
    Index4 flatLength = simde_mm_setzero_si128();
    int writeIndex = 0;
    Index4 readIndex = laneOffsets();
    Float4 prevRead;
    Float4 delay;
    Float4 frac;
    Float4 oneMinusFrac { 1.0f };

private:
    void updateReadState() noexcept;
};
} // namespace lullora::reverb
