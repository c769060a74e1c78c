#pragma once

#include <juce_core/juce_core.h>

namespace lullora::host
{
// Damaged saved state as a broken disk, a truncated download or a hand-edited
// project gives it: made from an intact record, deterministically from the
// generator passed in.
namespace StateFuzz
{
enum class Damage
{
    random,     // any bytes, any length (empty included)
    truncated,  // the intact record cut short
    bitFlipped, // the intact record with a few bits flipped
    nonFinite,  // values replaced by NaN, infinities, huge, negative or denormal numbers
    overlong,   // the intact record with bytes after it
    version     // a random version word before random values
};

inline constexpr Damage allDamage[] = { Damage::random,    Damage::truncated, Damage::bitFlipped,
                                        Damage::nonFinite, Damage::overlong,  Damage::version };

const char* nameOf (Damage damage);

juce::MemoryBlock damage (const juce::MemoryBlock& intact, Damage damage, juce::Random& random);

// The first bytes in hex, for a failure message that shows what was fed.
juce::String hexOf (const juce::MemoryBlock& data, int maximumBytes = 48);
} // namespace StateFuzz
} // namespace lullora::host
