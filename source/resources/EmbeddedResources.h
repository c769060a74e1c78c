#pragma once

// The data compiled into the plug-in: the nine recordings and the two room
// responses, found by resource name, and the reverb preset.

#include <cstddef>

namespace lullora
{
struct EmbeddedResource
{
    const void* data = nullptr;
    std::size_t size = 0;

    bool exists() const noexcept { return data != nullptr && size > 0; }
};

// A name that is not compiled in yields no data and size 0.
EmbeddedResource getNamedResource (const char* resourceName);

EmbeddedResource defaultReverbPreset();
} // namespace lullora
