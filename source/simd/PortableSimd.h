#pragma once

// The one door to vector instructions. Everything vectorised in the project
// uses the x86 SSE2 and AVX functions through SIMDe's portable versions of
// them (simde_mm_*, simde_mm256_*, simde__m128 and so on), never the x86
// intrinsics themselves:
//  - on x86-64 each compiles to the instruction it names (SSE2 everywhere; the
//    AVX functions natively only in the files the build compiles with -mavx2);
//  - on arm64 to NEON, elsewhere to plain C;
//  - with SIMDE_NO_NATIVE (the LULLORA_PORTABLE_SIMD build) to SIMDe's plain C
//    form on every machine. The test command runs the DSP tests in that build
//    and compares its output with the native one's.
// SIMDe chooses from the compiler's target macros (__SSE2__, __AVX2__), not
// from a function's target attribute: a faster form belongs in its own file.

#include <simde/x86/avx.h>
