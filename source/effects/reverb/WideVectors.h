#pragma once

// Where the processor and the system run AVX2, the reverb's settled blocks
// take a form compiled for it: the same operations in the same order, so the
// same samples bit for bit, but in three-operand instructions, with the early
// reflections eight lanes at a time. Everywhere else the baseline form runs
// (SSE2 on x86-64). No fused multiply-adds: they would round differently.
//
// The build compiles that form (the *Wide.cpp files, with -mavx2) on x86-64
// only, and says so to the reverb's own files with REVERB_WIDE_VECTORS=1.

namespace lullora::reverb
{
namespace WideVectors
{
// Whether this build has that form and this processor and system run AVX2.
bool supported() noexcept;

// Whether that form runs: supported() unless turned off.
bool inUse() noexcept;

// Turns that form off (to compare the two forms) or back on where it is
// supported.
void allow (bool allowed) noexcept;
} // namespace WideVectors
} // namespace lullora::reverb
