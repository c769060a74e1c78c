#pragma once

#include "engine/SampleInfos.h"

#include <array>

namespace lullora
{
class LulloSynth;

// Decodes the nine embedded recordings into sounds, adds them to the
// synthesiser in bank order and fills the playing time of every note 31..96.
void loadSampleBank (LulloSynth& synth, std::array<double, playableNoteCount>& noteDurations);
} // namespace lullora
