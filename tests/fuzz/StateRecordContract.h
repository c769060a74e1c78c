#pragma once

// What StateRecord::read promises for any bytes at all, checked in full: the
// fuzz target and the plain tests share it. Returns an empty string when every
// promise holds, otherwise what broke.

#include <cstddef>
#include <cstdint>
#include <string>

namespace lullora
{
std::string checkStateRecordContract (const uint8_t* data, std::size_t size);
} // namespace lullora
