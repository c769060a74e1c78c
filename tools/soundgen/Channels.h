#pragma once

// A sound as the generator builds it: one vector of samples per channel, all
// of the same length, full scale 1.

#include <vector>

namespace lullora
{
namespace soundgen
{
using Channels = std::vector<std::vector<double>>;
} // namespace soundgen
} // namespace lullora
