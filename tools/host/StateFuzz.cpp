/*
 * Makes damaged copies of a saved record, one kind of damage per call. Every choice is drawn from
 * the generator passed in, so the same seed reproduces the same bytes. damage dispatches on the
 * kind, randomBytes and awkwardFloat supply the filler, and hexOf prints what was produced for a
 * failure message.
 */
#include "StateFuzz.h"

#include <cstring>
#include <limits>

namespace lullora::host
{
namespace StateFuzz
{
namespace
{
// This is the width of the words that nonFinite overwrites and that version builds, the same as
// sizeof(float) and juce::int32.
constexpr int wordSize = 4;

juce::MemoryBlock randomBytes (juce::Random& random, int size)
{
    juce::MemoryBlock block ((size_t) size);
    for (int i = 0; i < size; ++i)
        block[i] = (char) random.nextInt (256);
    return block;
}

float awkwardFloat (juce::Random& random)
{
    // One of eight cases with equal odds; the default branch covers only draw 7.
    switch (random.nextInt (8))
    {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return -std::numeric_limits<float>::quiet_NaN();
        case 2: return std::numeric_limits<float>::infinity();
        case 3: return -std::numeric_limits<float>::infinity();
        case 4: return std::numeric_limits<float>::max();
        case 5: return -1.0f - random.nextFloat() * 1000.0f;
        // The result is between 1 and 1000 times the smallest denormal, so it stays subnormal.
        case 6: return std::numeric_limits<float>::denorm_min() * (float) (1 + random.nextInt (1000));
        default: return 1.0f + random.nextFloat() * 1.0e6f;
    }
}
} // namespace

const char* nameOf (Damage damage)
{
    switch (damage)
    {
        case Damage::random: return "random";
        case Damage::truncated: return "truncated";
        case Damage::bitFlipped: return "bit-flipped";
        case Damage::nonFinite: return "non-finite values";
        case Damage::overlong: return "overlong";
        case Damage::version: return "foreign version";
    }
    // Reached only for a value outside the enum's six members.
    return "?";
}

juce::MemoryBlock damage (const juce::MemoryBlock& intact, Damage kind, juce::Random& random)
{
    const int size = (int) intact.getSize();
    switch (kind)
    {
        // Half the time the length is 0..8 bytes, so empty and very short inputs come up often.
        // Otherwise it is 0..199 bytes.
        case Damage::random: return randomBytes (random, random.nextBool() ? random.nextInt (9) : random.nextInt (200));

        // The length is 0..size-1, always shorter than the intact record; an empty record stays
        // empty.
        case Damage::truncated: return juce::MemoryBlock (intact.getData(), (size_t) (size > 0 ? random.nextInt (size) : 0));

        case Damage::bitFlipped:
        {
            auto flipped = intact;
            // Empty input gets no flips, so nextInt is never called with zero. Otherwise there are
            // 1..8 flips, and the same bit can be drawn twice and cancel out.
            const int flips = size > 0 ? 1 + random.nextInt (8) : 0;
            for (int i = 0; i < flips; ++i)
            {
                const int bit = random.nextInt (size * 8);
                flipped[bit / 8] = (char) (flipped[bit / 8] ^ (1 << (bit % 8)));
            }
            return flipped;
        }

        case Damage::nonFinite:
        {
            auto changed = intact;
            // Word 0 and any trailing partial word are never touched. Example: 18 bytes give 4
            // words; words 1..3 are each replaced with one chance in three, and bytes 16..17 are
            // kept. Floats are copied in the machine's byte order.
            const int words = size / wordSize;
            for (int w = 1; w < words; ++w)
            {
                if (random.nextInt (3) != 0)
                    continue;
                const float value = awkwardFloat (random);
                changed.copyFrom (&value, (size_t) (w * wordSize), sizeof value);
            }
            return changed;
        }

        case Damage::overlong:
        {
            auto longer = intact;
            // The appended tail is 1..8 bytes or 1..4096 bytes, with equal odds.
            const auto tail = randomBytes (random, 1 + random.nextInt (random.nextBool() ? 8 : 4096));
            longer.append (tail.getData(), tail.getSize());
            return longer;
        }

        case Damage::version:
        {
            // The result is 4..32 random bytes, always a whole number of words.
            auto changed = randomBytes (random, wordSize * (1 + random.nextInt (8)));
            const juce::int32 versions[] = { 0,
                                             -1,
                                             1,
                                             0x00010002,
                                             0x00010003,
                                             0x00010005,
                                             0x7fffffff,
                                             std::numeric_limits<juce::int32>::min(),
                                             random.nextInt() };
            // One of nine candidates is picked, the last being a fresh random int.
            const auto pick = versions[random.nextInt ((int) std::size (versions))];
            // Stored little-endian in the first word, whatever the machine's byte order.
            const auto version = juce::ByteOrder::swapIfBigEndian (pick);
            changed.copyFrom (&version, 0, sizeof version);
            return changed;
        }
    }
    return intact;
}

juce::String hexOf (const juce::MemoryBlock& data, int maximumBytes)
{
    // Example: 100 bytes with the default limit of 48 show 48 hex bytes then " ... (100 bytes)".
    // An empty block shows "(empty)".
    const int shown = juce::jmin ((int) data.getSize(), maximumBytes);
    auto text = juce::String::toHexString (data.getData(), shown, 1);
    if (shown < (int) data.getSize())
        text << " ... (" << (int) data.getSize() << " bytes)";
    else if (shown == 0)
        text = "(empty)";
    return text;
}
} // namespace StateFuzz
} // namespace lullora::host
