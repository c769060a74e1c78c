#pragma once

// Four Schroeder allpass filters, one per lane, that smear transients into a
// dense wash without colouring the spectrum. Chained lane to lane they make
// two stages per channel in stereo, or four stages in mono.

#include "VectorDelayLine.h"

namespace lullora::reverb
{
// Delays (seconds, per lane) and allpass coefficients of one diffuser.
struct DiffuserSetting
{
    float delaySeconds[VectorDelayLine::lanes];
    float coefficient[VectorDelayLine::lanes];
};

// The diffuser after the late network is the same for every reverb type: each
// stereo channel passes an 11 ms stage with g = +0.6, then a 9.38 ms stage
// with g = -0.6.
inline constexpr DiffuserSetting lateDiffuserSetting {
    { 0.00938f, 0.011f, 0.00938f, 0.011f },
    { -0.6f, 0.6f, -0.6f, 0.6f },
};

class AllpassDiffuser : public VectorDelayLine
{
public:
    // Allocates when the size changes (prepare only); clears the history and
    // the last output.
    void resize (int slots);
    void clear() noexcept;

    void setCoefficients (Float4 g) noexcept { coefficient = g; }
    Float4 getCoefficients() const noexcept { return coefficient; }

    // Delays (seconds x rate) and coefficients from a setting table.
    void configure (const DiffuserSetting& setting, float rate) noexcept;

    // One allpass per lane; u is the lane inputs.
    Float4 process (Float4 u) noexcept
    {
        Float4 v = readInterpolated();
        // A lane without delay has nothing stored for this sample yet.
        v = select (lessOrEqual (delay, Float4 (0.0f)), u, v);
        const Float4 w = u + coefficient * v;
        write (w);
        const Float4 y = v - coefficient * w;
        advance();
        output = y;
        return y;
    }

    // Stereo cascade: lane 1 then lane 0 diffuse the left channel, lane 3 then
    // lane 2 the right; each lane hears its neighbour's previous output.
    // Left output in lane 0, right output in lane 2.
    Float4 processStereo (float left, float right) noexcept
    {
        const simde__m128 previous = simde_mm_shuffle_ps (output.v, output.v, SIMDE_MM_SHUFFLE (3, 1, 3, 1)); // y1 y3 y1 y3
        const simde__m128 inputs = simde_mm_unpacklo_ps (simde_mm_set_ss (left), simde_mm_set_ss (right));    // L R 0 0
        return process (simde_mm_unpacklo_ps (previous, inputs));                                             // y1 L y3 R
    }

    // processStereo() with the left input in lane 0 and the right in lane 2.
    Float4 processStereo (Float4 pair) noexcept { return process (stereoInputs (output, pair)); }

    // The lanes' inputs of the stereo cascade: y1 L y3 R.
    static Float4 stereoInputs (Float4 previousOutput, Float4 pair) noexcept
    {
        const simde__m128 gathered = simde_mm_shuffle_ps (previousOutput.v, pair.v,
                                                          SIMDE_MM_SHUFFLE (2, 0, 3, 1)); // y1 y3 L R
        return simde_mm_shuffle_ps (gathered, gathered, SIMDE_MM_SHUFFLE (3, 1, 2, 0));
    }

    // Mono cascade: the signal runs through lanes 3, 2, 1, 0; output lane 0.
    float processMono (float input) noexcept
    {
        const simde__m128i previous = simde_mm_srli_si128 (simde_mm_castps_si128 (output.v), 4);              // y1 y2 y3 0
        const simde__m128i fresh = simde_mm_slli_si128 (simde_mm_castps_si128 (simde_mm_set_ss (input)), 12); // 0 0 0 M
        return process (simde_mm_castsi128_ps (simde_mm_or_si128 (previous, fresh))).lane0();
    }

    Float4 getOutput() const noexcept { return output; }

    // processStereo() with the diffuser's state held in locals for a run of
    // samples; hand it back with keep() after the run.
    struct Runner
    {
        Cursor line;
        Float4 delay, coefficient, output;
        // Whether a lane has no delay; the diffusers' lanes never do, and the
        // lane choice then stays off each sample's feedback path.
        bool anyWithoutDelay;

        int room() const noexcept { return line.room(); }
        void begin() noexcept { line.begin(); }
        void end (int samples) noexcept { line.end (samples); }

        // Sample i of the stretch.
        Float4 processStereo (int i, float left, float right) noexcept
        {
            const simde__m128 previous = simde_mm_shuffle_ps (output.v, output.v, SIMDE_MM_SHUFFLE (3, 1, 3, 1));
            const simde__m128 inputs = simde_mm_unpacklo_ps (simde_mm_set_ss (left), simde_mm_set_ss (right));
            return processInputs (i, simde_mm_unpacklo_ps (previous, inputs));
        }

        // The same with the left input in lane 0 and the right in lane 2.
        Float4 processStereo (int i, Float4 pair) noexcept { return processInputs (i, stereoInputs (output, pair)); }

        Float4 processInputs (int i, Float4 u) noexcept
        {
            Float4 v = line.readInterpolated (i);
            if (anyWithoutDelay)
                v = select (lessOrEqual (delay, Float4 (0.0f)), u, v);
            const Float4 w = u + coefficient * v;
            line.write (i, w);
            const Float4 y = v - coefficient * w;
            output = y;
            return y;
        }
    };

    Runner runner() noexcept
    {
        return { cursor(), delay, coefficient, output, simde_mm_movemask_ps (lessOrEqual (delay, Float4 (0.0f)).v) != 0 };
    }

    void keep (const Runner& r) noexcept
    {
        VectorDelayLine::keep (r.line);
        output = r.output;
    }

private:
    Float4 coefficient;
    Float4 output;
};
} // namespace lullora::reverb
