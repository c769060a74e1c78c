/*
 * Passes a decoded preset to the reverb engine, choosing per setting whether it takes the unit
 * value, the rounded value, a switch or the raw normalised value.
 */
#include "engine/ReverbPresetHandOver.h"

#include "effects/reverb/ReverbEngine.h"

#include <cmath>

namespace lullora
{
void applyReverbPreset (const DecodedReverbPreset& preset, reverb::ReverbEngine& reverb)
{
    const auto& value = preset.values;
    const auto& normalised = preset.normalised;
    // Rounds to the nearest whole number, so a decoded 2.4 selects EQ type 2.
    auto rounded = [&] (int row) { return (int) std::lround (value[(size_t) row]); };
    // A switch is on above half of its range; these rows span 0 to 1, so normalised and unit
    // values agree.
    auto switchedOn = [&] (int row) { return normalised[(size_t) row] > 0.5f; };

    reverb.setPreEqFreq (value[ReverbParameter::preEqFreq]);
    reverb.setPreEqQ (value[ReverbParameter::preEqQ]);
    reverb.setPreEqGain (value[ReverbParameter::preEqGain]);
    reverb.setPreEqType (rounded (ReverbParameter::preEqType));
    reverb.setPreEqBypass (switchedOn (ReverbParameter::preEqBypass));
    reverb.setPreDelay (value[ReverbParameter::preDelay]);
    reverb.setDecay (value[ReverbParameter::decay]);
    // Diffusion, spread, mod depth and the reflections mix are passed as 0..1 fractions, not
    // percentages: 0.8 rather than 80.
    reverb.setDiffusion (normalised[ReverbParameter::diffusion]);
    reverb.setSpread (normalised[ReverbParameter::spread]);
    reverb.setDamping (value[ReverbParameter::damping]);
    reverb.setModRate (value[ReverbParameter::modRate]);
    reverb.setModDepth (normalised[ReverbParameter::modDepth]);
    reverb.setPostEqFreq (value[ReverbParameter::postEqFreq]);
    reverb.setPostEqQ (value[ReverbParameter::postEqQ]);
    reverb.setPostEqGain (value[ReverbParameter::postEqGain]);
    reverb.setPostEqType (rounded (ReverbParameter::postEqType));
    reverb.setPostEqBypass (switchedOn (ReverbParameter::postEqBypass));
    reverb.setErLrMix (normalised[ReverbParameter::erLrMix]);
    // Converted by truncation, so a decoded 1.9 gives type 1.
    reverb.setReverbType ((int) value[ReverbParameter::type]);
}
} // namespace lullora
