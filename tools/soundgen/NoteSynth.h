#pragma once

// One music-box note, ready to write: tooth and pin click, through the body,
// cleaned and levelled. Samples are in [-1, 1].

#include "NoteDesign.h"

#include <vector>

namespace lullora
{
namespace soundgen
{
std::vector<double> synthesiseNote (const NoteDesign& design);
} // namespace soundgen
} // namespace lullora
