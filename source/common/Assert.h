#pragma once

// Assertions for the JUCE-free code; the plug-in's own code uses jassert.
// LULLORA_ASSERT checks a precondition that the code's own callers must keep.
// It is on in debug builds and wherever LULLORA_ASSERTIONS is defined (the
// test command's builds define it): a broken one prints where and aborts,
// which fails the running test. Off, the condition is not evaluated.
//
// Never for what a host, a file or a user can bring: such values are handled.

#if ! defined(NDEBUG) || defined(LULLORA_ASSERTIONS)

#include <cstdio>
#include <cstdlib>

namespace lullora
{
[[noreturn]] inline void assertionFailed (const char* condition, const char* file, int line) noexcept
{
    std::fprintf (stderr, "Lullora assertion failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}
} // namespace lullora

#define LULLORA_ASSERT(condition)                                        \
    do                                                                   \
    {                                                                    \
        if (! (condition))                                               \
            ::lullora::assertionFailed (#condition, __FILE__, __LINE__); \
    } while (false)

#else

#define LULLORA_ASSERT(condition) static_cast<void> (sizeof ((condition) ? true : false))

#endif
