#include "WideVectors.h"

#include <atomic>

namespace lullora::reverb
{
namespace
{
// Worked out when the library loads, so no audio thread waits on it.
const bool avxSupported = [] {
#if REVERB_WIDE_VECTORS
    // Also false where the system does not save the upper register halves.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
#else
    return false;
#endif
}();

std::atomic<bool> allowed { true };
} // namespace

bool WideVectors::supported() noexcept { return avxSupported; }

bool WideVectors::inUse() noexcept { return supported() && allowed.load (std::memory_order_relaxed); }

void WideVectors::allow (bool shouldBeAllowed) noexcept { allowed.store (shouldBeAllowed, std::memory_order_relaxed); }
} // namespace lullora::reverb
