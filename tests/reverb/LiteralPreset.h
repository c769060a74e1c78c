#pragma once

// The embedded reverb preset's setting values, written out, handed over in
// the order the processor uses. The reverb tests run on them, and a test of
// the preset's own hand-over checks that decoding the embedded resource comes
// to the same engine.

#include "effects/reverb/ReverbEngine.h"

namespace lullora::reverb
{
inline void applyLiteralPreset (ReverbEngine& e)
{
    e.setPreEqFreq (242.19823f);
    e.setPreEqQ (2.173073f);
    e.setPreEqGain (-12.717949f);
    e.setPreEqType (0);
    e.setPreEqBypass (false);
    e.setPreDelay (20.000002f);
    e.setDecay (12.088434f);
    e.setDiffusion (1.0f);
    e.setSpread (1.0f);
    e.setDamping (2432.7043f);
    e.setModRate (0.25187442f);
    e.setModDepth (0.79749966f);
    e.setPostEqFreq (2747.962f);
    e.setPostEqQ (1.1679487f);
    e.setPostEqGain (-7.794897f);
    e.setPostEqType (3);
    e.setPostEqBypass (false);
    e.setErLrMix (0.83124983f);
    e.setReverbType (0);
}
} // namespace lullora::reverb
