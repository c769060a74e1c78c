#pragma once

// The settled block's loops keep every stage's state in registers only if
// nothing they call is left as a call: a runner passed by reference lives in
// memory. The compiler's inlining budget runs out inside a function that
// large, so the function asks for everything to be inlined into it.
#if defined(__GNUC__)
#define REVERB_INLINE_ALL_CALLS __attribute__ ((flatten))
#else
#define REVERB_INLINE_ALL_CALLS
#endif
