// The AVX2 form of the engine's settled block: the same source as the
// baseline form, compiled with -mavx2 (see source/effects/CMakeLists.txt), so
// the same operations in the same order, bit for bit, in the three-operand
// instruction forms. Called only where WideVectors::inUse().

#include "Inlining.h"
#include "ReverbSettledBlock.h"

namespace lullora::reverb
{
namespace
{
struct Avx2Form
{
};
} // namespace

REVERB_INLINE_ALL_CALLS void ReverbEngine::processStereoSettledWide (float* left, float* right, int numSamples) noexcept
{
    settledBlock<Avx2Form> (left, right, numSamples);
}
} // namespace lullora::reverb
