#pragma once

// Where the processor and the system run AVX2, the reverb's settled blocks
// take a form compiled for it: the same operations in the same order, so the
// same samples bit for bit, but in three-operand instructions, with the early
// reflections eight lanes at a time. Everywhere else the SSE2 form runs, the
// x86-64 baseline. No fused multiply-adds: they would round differently.

namespace lullora::reverb
{
#if defined(__GNUC__) && defined(__x86_64__)
#define REVERB_WIDE_VECTORS 1
// For the functions of that form; call them only when WideVectors::inUse().
#define REVERB_WIDE_TARGET __attribute__ ((target ("avx2")))
#else
#define REVERB_WIDE_VECTORS 0
#define REVERB_WIDE_TARGET
#endif

namespace WideVectors
{
// Whether this processor and system run AVX2.
bool supported() noexcept;

// Whether that form runs: supported() unless turned off.
bool inUse() noexcept;

// Turns that form off (to compare the two forms) or back on where it is
// supported.
void allow (bool allowed) noexcept;
} // namespace WideVectors
} // namespace lullora::reverb
