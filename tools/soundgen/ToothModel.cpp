#include "ToothModel.h"

#include "GeneratorConstants.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
namespace soundgen
{
namespace
{
const RegisterDesign& registerFor (ToothRegister toothRegister)
{
    for (const auto& r : registerDesigns)
        if (r.toothRegister == toothRegister)
            return r;
    return registerDesigns.front();
}

// Overtones near the top of the band are faded out rather than cut, so no
// partial appears or vanishes abruptly from one note to the next.
double bandTaper (double frequency)
{
    const auto& s = toothSynthesis;
    if (frequency <= s.taperStart)
        return 1.0;
    return 0.5 * (1.0 + std::cos (pi * (frequency - s.taperStart) / (s.bandTop - s.taperStart)));
}

// Below this the partial no longer reaches the 24-bit output.
constexpr double inaudible = 1.0e-9;
} // namespace

double fundamentalFrequency (int rootNote) { return tuningA4 * std::pow (2.0, (rootNote - tuningNote) / 12.0); }

ToothModel::ToothModel (const NoteDesign& design) : f1 (fundamentalFrequency (design.rootNote))
{
    const auto& s = toothSynthesis;
    const double length = design.frames / sampleRate;

    std::vector<Partial> candidates {
        { 1.0, 1.0, length },
        { s.octaveRatio, decibelsToGain (s.octaveGainDb), length / s.octaveDecayDivisor },
    };
    for (const auto& mode : registerFor (design.toothRegister).modes)
        candidates.push_back (
            { mode.ratio, decibelsToGain (mode.gainDb), std::max (length / mode.ratio, s.shortestModeT60) });

    for (auto p : candidates)
    {
        const double frequency = p.ratio * f1;
        if (frequency >= s.bandTop)
            continue;
        p.gain *= bandTaper (frequency);
        parts.push_back (p);
    }
}

void ToothModel::addTo (std::vector<double>& signal) const
{
    for (const auto& p : parts)
    {
        const double w = 2.0 * pi * p.ratio * f1 / sampleRate;
        const double rate = decayLog / (p.t60 * sampleRate);
        // The partial is summed only while it can still be heard in 24 bits.
        const double audibleSamples = std::log (p.gain / inaudible) / rate;
        const auto n = static_cast<std::size_t> (std::clamp (audibleSamples, 0.0, static_cast<double> (signal.size())));
        for (std::size_t i = 0; i < n; ++i)
        {
            const double t = static_cast<double> (i);
            signal[i] += p.gain * std::sin (w * t) * std::exp (-rate * t);
        }
    }
}
} // namespace soundgen
} // namespace lullora
