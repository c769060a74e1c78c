/*
 * Checks StateRecord::read against an independent decoding of the same bytes and gathers every
 * broken promise into one semicolon-separated message. The input is read through a heap copy of
 * exactly its length. Each restored value is then checked for range and compared with what the
 * version word and the stored floats ask for. The input is also re-read for repeatability and
 * re-read without its trailing bytes. Finally, a complete, in-range current record is written back
 * and compared byte for byte.
 */
#include "StateRecordContract.h"

#include "engine/StateRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

namespace lullora
{
namespace
{
// Assembles the word lowest byte first, whatever the host's byte order.
uint32_t littleEndianWord (const uint8_t* bytes)
{
    return static_cast<uint32_t> (bytes[0]) | (static_cast<uint32_t> (bytes[1]) << 8)
           | (static_cast<uint32_t> (bytes[2]) << 16) | (static_cast<uint32_t> (bytes[3]) << 24);
}

int32_t versionOf (const uint8_t* bytes) { return static_cast<int32_t> (littleEndianWord (bytes)); }

// Moves the bits into a float through memcpy, so NaN payloads and negative zero come through
// unchanged.
float storedFloat (const uint8_t* bytes)
{
    const uint32_t bits = littleEndianWord (bytes);
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

// Reads from a heap copy of exactly size bytes, so that a sanitizer build
// catches any read past the end.
StateRecord::Restored readExactly (const uint8_t* data, std::size_t size)
{
    // Empty input skips the copy and is read with size zero.
    if (size == 0)
        return StateRecord::read (data, 0);
    std::unique_ptr<uint8_t[]> copy (new uint8_t[size]);
    std::memcpy (copy.get(), data, size);
    return StateRecord::read (copy.get(), size);
}

// Nine significant digits are enough to tell any two floats apart; "kept" marks a value the reader
// left unset.
std::string describe (const std::optional<float>& value)
{
    if (! value.has_value())
        return "kept";
    std::ostringstream text;
    text.precision (9);
    text << *value;
    return text.str();
}

// Compares bit patterns rather than using ==, so -0.0 differs from 0.0 and a NaN equals an
// identical NaN.
bool same (const std::optional<float>& a, const std::optional<float>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return ! a.has_value() || std::memcmp (&*a, &*b, sizeof (float)) == 0;
}
} // namespace

std::string checkStateRecordContract (const uint8_t* data, std::size_t size)
{
    using namespace StateRecord;
    std::ostringstream failure;
    const auto restored = readExactly (data, size);

    // Every value given is a normalised value a parameter can take.
    for (std::size_t i = 0; i < restored.size(); ++i)
        if (restored[i].has_value() && ! (std::isfinite (*restored[i]) && *restored[i] >= 0.0f && *restored[i] <= 1.0f))
            failure << "value " << i << " is " << describe (restored[i]) << "; ";

    // Value by value: what the bytes ask for.
    std::size_t needed = 0;
    if (size < 4)
    {
        for (std::size_t i = 0; i < restored.size(); ++i)
            if (restored[i].has_value())
                failure << "data without a version word sets value " << i << "; ";
    }
    else
    {
        // The version is signed, so a word with its high bit set counts as negative and falls
        // below sixValueVersion.
        const bool sixValues = versionOf (data) >= sixValueVersion;
        const int stored = sixValues ? numValues : numValues - 1;
        // Older records store one value fewer. With numValues of 6, needed is 28 bytes for a
        // six-value record and 24 for an older one.
        needed = 4 + 4 * static_cast<std::size_t> (stored);
        for (int i = 0; i < numValues; ++i)
        {
            const std::size_t offset = 4 + 4 * static_cast<std::size_t> (i);
            std::optional<float> expected;
            // A value is expected only if this version stores it and all four of its bytes are
            // present. NaN and infinity stay unset, and other values are clamped: 1.5 becomes 1
            // and -0.25 becomes 0.
            if (i < stored && offset + 4 <= size)
            {
                const float value = storedFloat (data + offset);
                if (std::isfinite (value))
                    expected = std::clamp (value, 0.0f, 1.0f);
            }
            // The value an older record never stored is expected to be 0, whatever bytes follow.
            if (! sixValues && i == numValues - 1)
                expected = 0.0f;
            if (! same (restored[(std::size_t) i], expected))
                failure << "value " << i << " is " << describe (restored[(std::size_t) i]) << ", expected "
                        << describe (expected) << "; ";
        }
    }

    // Reading is repeatable, and bytes after the last value needed change nothing.
    const auto again = readExactly (data, size);
    // Cuts the input to needed only when there are bytes beyond it. needed stays 0 for inputs
    // under four bytes, which are then re-read whole.
    const auto withoutTrailing = readExactly (data, needed > 0 && size > needed ? needed : size);
    for (std::size_t i = 0; i < restored.size(); ++i)
    {
        if (! same (restored[i], again[i]))
            failure << "a second reading differs at value " << i << "; ";
        if (! same (restored[i], withoutTrailing[i]))
            failure << "trailing bytes change value " << i << "; ";
    }

    // A whole current record whose values are all in range is written back byte for byte.
    if (size >= recordSize && versionOf (data) == currentVersion
        && std::all_of (restored.begin(), restored.end(), [] (const auto& v) { return v.has_value(); }))
    {
        std::array<float, numValues> values {};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = *restored[i];
        std::vector<uint8_t> written;
        write (values, written);
        bool inRange = true;
        for (int i = 0; i < numValues; ++i)
        {
            // Range is judged on the stored floats, not the restored ones, because a clamped value
            // written back would differ from the original bytes.
            const float value = storedFloat (data + 4 + 4 * i);
            inRange = inRange && value >= 0.0f && value <= 1.0f;
        }
        // Only the written length is compared, so trailing input bytes are ignored.
        if (inRange && ! std::equal (written.begin(), written.end(), data))
            failure << "an in-range record is not written back as read; ";
    }

    return failure.str();
}
} // namespace lullora
