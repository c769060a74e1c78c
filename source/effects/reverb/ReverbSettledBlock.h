#pragma once

// The parts of the stereo engine that its settled block shares with the
// per-sample path: the settled block itself and its helpers. Included by the
// engine's own file and by the file of its AVX2 form, which compiles the same
// source for that instruction set.
//
// Only those two files include this header. The helpers sit in an unnamed
// namespace, and settledBlock() is instantiated with a type of each file's
// own, so each file keeps its own copy: the linker can never hand the AVX2
// build of a helper to a processor without AVX2.

#include "ReverbEngine.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

namespace lullora::reverb
{
namespace
{
// Settled blocks run each stage over this many samples before the next stage
// (a whole block of the usual sizes, so the per-run setup is paid once).
constexpr int settledRun = 256;

// Output mix: the wet gain, and the centre weight of the early reflections
// and of the width control.
constexpr float wetGain = 1.1f;
constexpr float centreWeight = 0.707f;

// The output pair from the post-equalised late pair y (left in lane 0, right
// in lane 2) and the early reflections, both channels at once:
//   wet = 1.1 (m late + (1 - m) 0.707 early) per channel,
//   out = s wet + (1 - s) 0.707 (wetL + wetR),
// in lanes 0 and 2, each lane computed in the same order as one channel alone.
Float4 outputPair (Float4 y, float earlyLeft, float earlyRight, float s, float m) noexcept
{
    const Float4 early = simde_mm_movelh_ps (simde_mm_set_ss (earlyLeft), simde_mm_set_ss (earlyRight));
    const Float4 wet = Float4 (wetGain) * (Float4 (m) * y + Float4 ((1.0f - m) * centreWeight) * early);
    const Float4 both = wet + Float4 (simde_mm_movehl_ps (wet.v, wet.v));
    const Float4 centre = Float4 ((1.0f - s) * centreWeight) * Float4 (simde_mm_shuffle_ps (both.v, both.v, 0));
    return Float4 (s) * wet + centre;
}

void storePair (Float4 pair, float* left, float* right) noexcept
{
    simde_mm_store_ss (left, pair.v);
    simde_mm_store_ss (right, simde_mm_movehl_ps (pair.v, pair.v));
}

// Runs step (i, at) for i = 0 .. n - 1 in stretches in which no runner's line
// wraps; at counts from the start of the stretch.
template <typename Step, typename... Runners>
void inStretches (int n, Step&& step, Runners&... runners) noexcept
{
    for (int done = 0; done < n;)
    {
        int stretch = n - done;
        ((stretch = std::min (stretch, runners.room())), ...);
        (runners.begin(), ...);
        for (int at = 0; at < stretch; ++at)
            step (done + at, at);
        (runners.end (stretch), ...);
        done += stretch;
    }
}

// inStretches() for steps that have a faster form: each stretch runs
// step (std::true_type(), i, at) where fast (stretch) holds, else
// step (std::false_type(), i, at).
template <typename Fast, typename Step, typename... Runners>
void inStretchesChoosing (int n, Fast&& fast, Step&& step, Runners&... runners) noexcept
{
    for (int done = 0; done < n;)
    {
        int stretch = n - done;
        ((stretch = std::min (stretch, runners.room())), ...);
        (runners.begin(), ...);
        if (fast (stretch))
            for (int at = 0; at < stretch; ++at)
                step (std::true_type(), done + at, at);
        else
            for (int at = 0; at < stretch; ++at)
                step (std::false_type(), done + at, at);
        (runners.end (stretch), ...);
        done += stretch;
    }
}

// Adds stages first + k of the combs, in that order, to each sample's sum:
// sums[i] += comb (x[i]) stage by stage.
template <std::size_t... k>
void runCombs (std::array<DampedComb, ReverbTypeTable::maxCombStages>& combs, const float* x, Float4* sums, int n,
               std::index_sequence<k...>, int first = 0) noexcept
{
    std::array<DampedComb::Runner, sizeof...(k)> runners { combs[static_cast<size_t> (first) + k].runner()... };
    inStretches (
        n,
        [&] (int i, int at) {
            const Float4 in (x[i]);
            Float4 sum = sums[i];
            ((sum = sum + runners[k].process (at, in)), ...);
            sums[i] = sum;
        },
        runners[k]...);
    (combs[static_cast<size_t> (first) + k].keep (runners[k]), ...);
}
} // namespace

template <typename Form>
void ReverbEngine::settledBlock (float* left, float* right, int numSamples) noexcept
{
    // The same sums as the gliding path, in the same order, with the settings
    // read once. Each stage runs over a whole run of samples before the next
    // one starts, so its state stays in registers; the combs and the early
    // reflections only feed forward into the next stage, which allows it.
    const float s = spread.target;
    const float m = erLrMix.target;
    const float delta = diffusion.target;
    const Float4 blendDiffused (delta), blendDirect (1.0f - delta);

    constexpr int run = settledRun;
    alignas (16) float eL[run], eR[run], earlyL[run], earlyR[run], xL[run], xR[run];
    Float4 sumL[run], sumR[run];

    auto preFilter = preEq.runner();
    auto postFilter = postEq.runner();
    // A pre-delay fade runs on per sample; one that is not fading stays so
    // for the block.
    const bool preDelayFading = preDelay.isFading();
    auto preDelayLine = preDelay.runner();

    // The pre-delay and pre-EQ of a run: the input stage. The whole block
    // is compiled twice, for a fading and a steady pre-delay.
    const auto runBlock = [&] (auto fading) {
        const auto inputStep = [&] (const float* inLeft, const float* inRight, int i) {
            const Float4 input = simde_mm_shuffle_ps (simde_mm_set_ss (inLeft[i]), simde_mm_set_ss (inRight[i]),
                                                      SIMDE_MM_SHUFFLE (0, 0, 0, 0));
            Float4 delayed;
            if constexpr (decltype (fading)::value)
                delayed = preDelay.process (input);
            else
                delayed = preDelayLine.process (input);
            const Float4 e = preFilter.filter (delayed);
            eL[i] = e.lane0();
            eR[i] = lane2 (e);
        };

        // The input and output stages each wait on one filter's feedback per
        // sample. So the next run's input stage goes through the same loop as
        // this run's output stage, and the two waits overlap; only the first
        // run's input stage runs on its own.
        for (int i = 0, n = std::min (run, numSamples); i < n; ++i)
            inputStep (left, right, i);

        for (int start = 0; start < numSamples; start += run)
        {
            const int n = std::min (run, numSamples - start);
            const int nextStart = start + run;
            const int nextN = std::max (0, std::min (run, numSamples - nextStart));

            erLeft.processBlock (eL, earlyL, n);
            erRight.processBlock (eR, earlyR, n);

            {
                auto diffuser = diffuser1.runner();
                auto modLeft = modCombLeft.runner();
                auto modRight = modCombRight.runner();
                // While the right comb's LFOs mirror the left's, one LFO
                // computation serves both.
                // While they mirror, the LFOs' modulation for the whole run
                // comes first: it does not depend on the signal, and the
                // sample loop then no longer waits on the table look-ups.
                using Runner = ModulatedComb::Runner;
                Runner::TapOffsets offsets[run];
                const auto runMod = [&] (auto mirroring) {
                    constexpr bool mirrored = decltype (mirroring)::value;
                    if constexpr (mirrored)
                    {
                        if (modLeft.lfoInside (n))
                            for (int i = 0; i < n; ++i)
                                offsets[i] =
                                    Runner::TapOffsets (Runner::Modulation (modLeft.template nextModulation<true>()), i);
                        else
                            for (int i = 0; i < n; ++i)
                                offsets[i] =
                                    Runner::TapOffsets (Runner::Modulation (modLeft.template nextModulation<false>()), i);
                    }
                    inStretchesChoosing (
                        n,
                        [&] (int stretch) {
                            if constexpr (mirrored)
                                return modLeft.tapsInside() && modRight.tapsInside();
                            else
                                return modLeft.staysInside (stretch) && modRight.staysInside (stretch);
                        },
                        [&] (auto inside, int i, int at) {
                            constexpr bool fast = decltype (inside)::value;
                            const Float4 a = diffuser.processStereo (at, earlyL[i], earlyR[i]);
                            // Both channels' late inputs at once, in lanes 0 and 2.
                            const Float4 direct = simde_mm_movelh_ps (simde_mm_set_ss (eL[i]), simde_mm_set_ss (eR[i]));
                            const Float4 x = blendDiffused * a + blendDirect * direct;
                            simde_mm_store_ss (xL + i, x.v);
                            simde_mm_store_ss (xR + i, simde_mm_movehl_ps (x.v, x.v));
                            const Float4 inL = simde_mm_shuffle_ps (x.v, x.v, SIMDE_MM_SHUFFLE (0, 0, 0, 0));
                            const Float4 inR = simde_mm_shuffle_ps (x.v, x.v, SIMDE_MM_SHUFFLE (2, 2, 2, 2));
                            if constexpr (mirrored && fast)
                            {
                                sumL[i] = modLeft.template processAtOffsets<false> (i, at, inL, offsets[i]);
                                sumR[i] = modRight.template processAtOffsets<true> (i, at, inR, offsets[i]);
                            }
                            else if constexpr (mirrored)
                            {
                                const Runner::Modulation modulation = offsets[i].modulation (i);
                                sumL[i] = modLeft.template processSplit<false> (at, inL, modulation);
                                sumR[i] = modRight.template processSplit<false> (at, inR, modulation.mirrored());
                            }
                            else
                            {
                                sumL[i] = modLeft.template process<fast> (at, inL);
                                sumR[i] = modRight.template process<fast> (at, inR);
                            }
                        },
                        diffuser, modLeft, modRight);
                };
                if (modRight.mirrors (modLeft))
                {
                    runMod (std::true_type());
                    modRight.keepMirroring (modLeft);
                }
                else
                    runMod (std::false_type());
                diffuser1.keep (diffuser);
                modCombLeft.keep (modLeft);
                modCombRight.keep (modRight);
            }

            // Each channel's combs all share one loop: the channel's input
            // and sum are loaded once per sample, and the combs' feedback
            // paths overlap. The sum is still built stage by stage.
            switch (combStages)
            {
                case 5:
                    runCombs (combsLeft, xL, sumL, n, std::make_index_sequence<5>());
                    runCombs (combsRight, xR, sumR, n, std::make_index_sequence<5>());
                    break;
                case 4:
                    runCombs (combsLeft, xL, sumL, n, std::make_index_sequence<4>());
                    runCombs (combsRight, xR, sumR, n, std::make_index_sequence<4>());
                    break;
                default:
                    for (int k = 0; k < combStages; ++k)
                    {
                        runCombs (combsLeft, xL, sumL, n, std::index_sequence<0>(), k);
                        runCombs (combsRight, xR, sumR, n, std::index_sequence<0>(), k);
                    }
                    break;
            }

            auto diffuser = diffuser2.runner();
            inStretches (
                n,
                [&] (int i, int at) {
                    const Float4 b = diffuser.processStereo (at, lateSums (sumL[i], sumR[i]));
                    const Float4 y = postFilter.filter (duplicateEvenLanes (b));
                    storePair (outputPair (y, earlyL[i], earlyR[i], s, m), left + start + i, right + start + i);
                    if (i < nextN)
                        inputStep (left + nextStart, right + nextStart, i);
                },
                diffuser);
            diffuser2.keep (diffuser);
        }
    };
    if (preDelayFading)
        runBlock (std::true_type());
    else
    {
        runBlock (std::false_type());
        preDelay.keep (preDelayLine);
    }

    preEq.keep (preFilter);
    postEq.keep (postFilter);
}
} // namespace lullora::reverb
