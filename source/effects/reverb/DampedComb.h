#pragma once

// Four feedback comb filters, one per lane, each with a one-pole low-pass in
// its loop: the building block of the reverb tail. The loop gain makes every
// lane fall by 60 dB in the decay time whatever its delay, and the low-pass
// lets high frequencies die sooner, as in a real room.

#include "VectorDelayLine.h"

namespace lullora::reverb
{
// lp = c2 * input - c1 * lp_previous, unit gain at DC.
struct DampingCoefficients
{
    float c1 = 0.0f;
    float c2 = 1.0f;
};

class DampedComb : public VectorDelayLine
{
public:
    // Decays below this many seconds count as this one.
    static constexpr float shortestDecaySeconds = 0.001f;

    // Allocates when the size changes (prepare only); clears the history and
    // the low-pass.
    void resize (int slots);
    void clear() noexcept;

    // Engine rate in Hz, copied in prepare; the gains and coefficients depend
    // on it but are recomputed only by the setters below.
    void setRate (float sampleRate) noexcept { rate = sampleRate; }
    float getRate() const noexcept { return rate; }

    // Also brings the feedback gains in line with the new delays.
    void setDelay (Float4 delaySamples) noexcept;

    // Decay (RT60) in seconds: sets every lane's feedback gain.
    void setDecay (float seconds) noexcept;
    float getDecay() const noexcept { return decayTime; }
    Float4 getFeedback() const noexcept { return feedback; }

    // Low-pass corner in Hz, or coefficients already computed for it (one
    // computation can serve every comb of the same rate).
    void setDamping (float hz) noexcept { setDampingCoefficients (dampingCoefficients (hz, rate)); }
    void setDampingCoefficients (DampingCoefficients coefficients) noexcept;
    DampingCoefficients getDampingCoefficients() const noexcept { return { c1.lane0(), c2.lane0() }; }

    static DampingCoefficients dampingCoefficients (float hz, float sampleRate) noexcept;
    static Float4 feedbackGains (Float4 delaySamples, float sampleRate, float decaySeconds) noexcept;

    // x is the late input in every lane; returns each lane's low-pass output.
    // The engine weighs the lanes' sum with the signed late gain
    // (+G, -G, +G, -G), the same for every stage. The read's interpolation
    // is folded into the low-pass: c2 (f prev + (1 - f) cur) becomes
    // (c2 f) prev + (c2 (1 - f)) cur, and g x + g lp becomes g (x + lp).
    Float4 process (Float4 x) noexcept
    {
        Float4 before;
        const Float4 current = readBoth (before);
        const Float4 lp = (c2Frac * before + c2Rest * current) - c1 * lowpass;
        lowpass = lp;
        write (feedback * (x + lp));
        advance();
        return lp;
    }

    Float4 process (float x) noexcept { return process (Float4 (x)); }

    // process() with the comb's state held in locals for a run of samples, so
    // that several combs can share one loop and overlap their feedback paths.
    // Hand it back with keep() after the run.
    struct Runner
    {
        Cursor line;
        Float4 c1, c2Frac, c2Rest, feedback, lowpass;

        int room() const noexcept { return line.room(); }
        void begin() noexcept { line.begin(); }
        void end (int samples) noexcept { line.end (samples); }

        // Sample i of the stretch.
        Float4 process (int i, Float4 x) noexcept
        {
            Float4 before;
            const Float4 current = line.readBoth (i, before);
            const Float4 lp = (c2Frac * before + c2Rest * current) - c1 * lowpass;
            lowpass = lp;
            line.write (i, feedback * (x + lp));
            return lp;
        }
    };

    Runner runner() noexcept { return { cursor(), c1, c2Frac, c2Rest, feedback, lowpass }; }

    void keep (const Runner& r) noexcept
    {
        VectorDelayLine::keep (r.line);
        lowpass = r.lowpass;
    }

    // The signs the late gain takes per lane.
    static Float4 laneSigns() noexcept { return Float4 (1.0f, -1.0f, 1.0f, -1.0f); }

protected:
    // c2 times the read's two interpolation weights; follows the damping
    // coefficients and the delays.
    void refreshLoopCoefficients() noexcept
    {
        c2Frac = c2 * frac;
        c2Rest = c2 * oneMinusFrac;
    }

    Float4 feedback;
    Float4 lowpass;
    Float4 c1 { 0.0f };
    Float4 c2 { 1.0f };
    Float4 c2Frac { 0.0f };
    Float4 c2Rest { 1.0f };
    float decayTime = 0.0f;
    float rate = 0.0f;
};
} // namespace lullora::reverb
