#include "engine/StateRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace StateRecord
{
namespace
{
void appendLittleEndian (uint32_t word, std::vector<uint8_t>& destination)
{
    for (int shift = 0; shift < 32; shift += 8)
        destination.push_back (static_cast<uint8_t> (word >> shift));
}

uint32_t readLittleEndian (const uint8_t* bytes)
{
    return static_cast<uint32_t> (bytes[0]) | (static_cast<uint32_t> (bytes[1]) << 8)
         | (static_cast<uint32_t> (bytes[2]) << 16) | (static_cast<uint32_t> (bytes[3]) << 24);
}

std::optional<float> restoredValue (float stored)
{
    if (! std::isfinite (stored))
        return std::nullopt;
    return std::clamp (stored, 0.0f, 1.0f);
}
} // namespace

void write (const std::array<float, numValues>& normalisedValues, std::vector<uint8_t>& destination)
{
    appendLittleEndian (static_cast<uint32_t> (currentVersion), destination);
    for (float value : normalisedValues)
    {
        uint32_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        appendLittleEndian (bits, destination);
    }
}

Restored read (const void* data, std::size_t size)
{
    Restored restored;
    if (data == nullptr || size < 4)
        return restored;

    const auto* bytes = static_cast<const uint8_t*> (data);
    const auto version = static_cast<int32_t> (readLittleEndian (bytes));
    const bool hasDamping = version >= sixValueVersion;
    const int storedValues = hasDamping ? numValues : numValues - 1;

    for (int i = 0; i < storedValues; ++i)
    {
        const std::size_t offset = 4 + 4 * static_cast<std::size_t> (i);
        if (offset + 4 > size)
            break;
        const uint32_t bits = readLittleEndian (bytes + offset);
        float value;
        std::memcpy (&value, &bits, sizeof value);
        restored[static_cast<std::size_t> (i)] = restoredValue (value);
    }

    if (! hasDamping)
        restored[numValues - 1] = 0.0f;

    return restored;
}
} // namespace StateRecord
