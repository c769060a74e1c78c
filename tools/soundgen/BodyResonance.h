#pragma once

// A bare comb is nearly silent: the base and the case radiate. Their short,
// strongly damped resonances are added to the tooth as band-passed copies.

#include <vector>

namespace lullora
{
namespace soundgen
{
void applyBodyResonance (std::vector<double>& signal);
} // namespace soundgen
} // namespace lullora
