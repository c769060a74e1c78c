#pragma once

#include "engine/ReverbPreset.h"

namespace lullora
{
namespace reverb
{
class ReverbEngine;
}

// Hands a decoded preset to the reverb, setting by setting, in the order the
// engine expects: pre-EQ values before its type and bypass, the ramped
// settings, the post-EQ, the mix and last the reverb type. The dry, wet,
// ducker and bypass rows are decoded but not used.
void applyReverbPreset (const DecodedReverbPreset& preset, reverb::ReverbEngine& reverb);
} // namespace lullora
