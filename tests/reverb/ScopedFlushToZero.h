#pragma once

// Flush-to-zero and denormals-are-zero for the scope, as the plug-in sets them
// around every block. The flags live in the processor's floating-point control
// register, which SIMDe's portable form cannot reach, so it is set here per
// architecture (as the framework's ScopedNoDenormals does).

#include <cstdint>

namespace lullora::reverb
{
class ScopedFlushToZero
{
public:
    ScopedFlushToZero() noexcept : saved (read()) { write (saved | flushBits); }
    ~ScopedFlushToZero() { write (saved); }
    ScopedFlushToZero (const ScopedFlushToZero&) = delete;
    ScopedFlushToZero& operator= (const ScopedFlushToZero&) = delete;

private:
#if defined(__x86_64__) || defined(__i386__)
    // MXCSR: flush-to-zero (bit 15) and denormals-are-zero (bit 6).
    static constexpr std::uint64_t flushBits = 0x8040;
    static std::uint64_t read() noexcept { return __builtin_ia32_stmxcsr(); }
    static void write (std::uint64_t bits) noexcept { __builtin_ia32_ldmxcsr (static_cast<unsigned int> (bits)); }
#elif defined(__aarch64__)
    // FPCR: flush-to-zero (bit 24), which also treats denormal inputs as zero.
    static constexpr std::uint64_t flushBits = std::uint64_t { 1 } << 24;
    static std::uint64_t read() noexcept
    {
        std::uint64_t bits;
        asm volatile("mrs %0, fpcr" : "=r"(bits));
        return bits;
    }
    static void write (std::uint64_t bits) noexcept { asm volatile("msr fpcr, %0" : : "r"(bits)); }
#else
#error "Set flush-to-zero for this architecture here."
#endif

    std::uint64_t saved;
};
} // namespace lullora::reverb
