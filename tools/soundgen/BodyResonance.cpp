/*
 * Adds band-passed copies of each sample, one per body mode scaled by its gain, to the dry signal
 * in place; the filters start from zero on every call.
 */
#include "BodyResonance.h"

#include "Biquad.h"
#include "NoteDesign.h"

namespace lullora
{
namespace soundgen
{
void applyBodyResonance (std::vector<double>& signal)
{
    std::vector<Biquad> modes;
    for (const auto& m : bodyModes)
        modes.push_back (Biquad::bandPass (m.frequency, m.q));

    for (auto& x : signal)
    {
        double y = x;
        for (std::size_t k = 0; k < modes.size(); ++k)
            y += bodyModes[k].gain * modes[k].process (x);
        x = y;
    }
}
} // namespace soundgen
} // namespace lullora
