#pragma once

// The pin's short noisy click before the tooth settles: a few milliseconds of
// seeded noise, faded in so the note still starts at 0, band-passed.

#include <vector>

namespace lullora
{
namespace soundgen
{
// Adds the click for the given note to signal, from sample 0.
void addPinClick (std::vector<double>& signal, int rootNote);
} // namespace soundgen
} // namespace lullora
