/*
 * Renders one note in a one-channel buffer: tooth modes plus pin click, then body resonance, a
 * high-pass, the end fade and peak normalisation; the samples are returned by copy.
 */
#include "NoteSynth.h"

#include "Biquad.h"
#include "BodyResonance.h"
#include "Finishing.h"
#include "PinClick.h"
#include "ToothModel.h"

namespace lullora
{
namespace soundgen
{
std::vector<double> synthesiseNote (const NoteDesign& design)
{
    Channels note (1, std::vector<double> (static_cast<std::size_t> (design.frames), 0.0));
    auto& x = note.front();

    ToothModel (design).addTo (x);
    addPinClick (x, design.rootNote);
    applyBodyResonance (x);
    // Filtering before the fade keeps the last sample exactly 0, and normalising last sets the
    // peak exactly.
    Biquad::highPass (noteFinish.highPass, noteFinish.highPassQ).processInPlace (x);
    fadeOut (note, noteFinish.fadeOutSeconds);
    normalisePeak (note, noteFinish.peakDb);
    return x;
}
} // namespace soundgen
} // namespace lullora
