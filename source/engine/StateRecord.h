#pragma once

// The saved state: a little-endian version word followed by the normalised
// values of the host parameters in index order. Records older than
// sixValueVersion hold five values (no Damping).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lullora
{
namespace StateRecord
{
constexpr int32_t currentVersion = 0x00010004;
constexpr int32_t sixValueVersion = 0x00010003;
constexpr int numValues = 6;
constexpr std::size_t recordSize = 4 + 4 * numValues;

// Appends a record of the current version to destination.
void write (const std::array<float, numValues>& normalisedValues, std::vector<uint8_t>& destination);

// What a stored record asks for, per host parameter: a value to set, or
// nothing where the parameter must keep its current value.
using Restored = std::array<std::optional<float>, numValues>;

// Reads a record. Data without a whole version word changes nothing; values
// the data cuts off, and stored values that are not finite, leave their
// parameter as it is; finite values are clamped to 0..1. An older five-value
// record sets Damping to 0. A newer version word reads as the current layout.
Restored read (const void* data, std::size_t size);
} // namespace StateRecord
} // namespace lullora
