#include "engine/ReverbPresetHandOver.h"

#include "effects/reverb/ReverbEngine.h"

#include <cmath>

void applyReverbPreset (const DecodedReverbPreset& preset, ReverbEngine& reverb)
{
    const auto& value = preset.values;
    const auto& normalised = preset.normalised;
    auto rounded = [&] (int row) { return (int) std::lround (value[(size_t) row]); };
    auto switchedOn = [&] (int row) { return normalised[(size_t) row] > 0.5f; };

    reverb.setPreEqFreq (value[reverbPreEqFreq]);
    reverb.setPreEqQ (value[reverbPreEqQ]);
    reverb.setPreEqGain (value[reverbPreEqGain]);
    reverb.setPreEqType (rounded (reverbPreEqType));
    reverb.setPreEqBypass (switchedOn (reverbPreEqBypass));
    reverb.setPreDelay (value[reverbPreDelay]);
    reverb.setDecay (value[reverbDecay]);
    reverb.setDiffusion (normalised[reverbDiffusion]);
    reverb.setSpread (normalised[reverbSpread]);
    reverb.setDamping (value[reverbDamping]);
    reverb.setModRate (value[reverbModRate]);
    reverb.setModDepth (normalised[reverbModDepth]);
    reverb.setPostEqFreq (value[reverbPostEqFreq]);
    reverb.setPostEqQ (value[reverbPostEqQ]);
    reverb.setPostEqGain (value[reverbPostEqGain]);
    reverb.setPostEqType (rounded (reverbPostEqType));
    reverb.setPostEqBypass (switchedOn (reverbPostEqBypass));
    reverb.setErLrMix (normalised[reverbErLrMix]);
    reverb.setReverbType ((int) value[reverbType]);
}
