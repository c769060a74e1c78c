/*
 * Serialises the host parameters and reads them back. write appends the version word and then each
 * normalised value. read takes the stored values one four-byte word at a time after the version
 * word, and turns each into either a value to set or nothing.
 */
#include "engine/StateRecord.h"

#include "engine/LittleEndian.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
namespace StateRecord
{
namespace
{
std::optional<float> restoredValue (float stored)
{
    // NaN and infinities become "no value", so the parameter keeps its current setting instead of
    // taking a clamped garbage value.
    if (! std::isfinite (stored))
        return std::nullopt;
    return std::clamp (stored, 0.0f, 1.0f);
}
} // namespace

void write (const std::array<float, numValues>& normalisedValues, std::vector<uint8_t>& destination)
{
    LittleEndian::appendWord (static_cast<uint32_t> (currentVersion), destination);
    for (float value : normalisedValues)
        LittleEndian::appendFloat (value, destination);
}

Restored read (const void* data, std::size_t size)
{
    Restored restored;
    if (data == nullptr || size < 4)
        return restored;

    const auto* bytes = static_cast<const uint8_t*> (data);
    const auto version = static_cast<int32_t> (LittleEndian::readWord (bytes));
    // Versions from sixValueVersion on read six values. Lower versions read five, and so does a
    // word that reads as negative. For example, 0x00010002 reads five values and then zeroes
    // Damping.
    const bool hasDamping = version >= sixValueVersion;
    const int storedValues = hasDamping ? numValues : numValues - 1;

    for (int i = 0; i < storedValues; ++i)
    {
        // Value i starts after the four-byte version word, so value 2 sits at bytes 12..15. A
        // record cut to 14 bytes stops here and leaves values 2 onward unset.
        const std::size_t offset = 4 + 4 * static_cast<std::size_t> (i);
        if (offset + 4 > size)
            break;
        restored[static_cast<std::size_t> (i)] = restoredValue (LittleEndian::readFloat (bytes + offset));
    }

    if (! hasDamping)
        restored[numValues - 1] = 0.0f;

    return restored;
}
} // namespace StateRecord
} // namespace lullora
