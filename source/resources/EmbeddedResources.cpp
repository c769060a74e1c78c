/*
 * Wraps the lookups in the generated BinaryData code as EmbeddedResource values that carry their
 * own size.
 */
#include "resources/EmbeddedResources.h"

#include <BinaryData.h>

namespace lullora
{
EmbeddedResource getNamedResource (const char* resourceName)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (resourceName, size);
    // A missing name or an empty resource gives the default value: null data and size 0, so
    // exists() is false.
    if (data == nullptr || size <= 0)
        return {};
    return { data, static_cast<std::size_t> (size) };
}

EmbeddedResource defaultReverbPreset()
{
    return { BinaryData::defaultReverbPreset, static_cast<std::size_t> (BinaryData::defaultReverbPresetSize) };
}
} // namespace lullora
