#include "engine/ReverbPreset.h"

#include <cstdint>
#include <cstring>

DecodedReverbPreset decodeReverbPreset (const void* data, std::size_t size)
{
    DecodedReverbPreset preset;
    const auto* bytes = static_cast<const uint8_t*> (data);

    for (std::size_t row = 0; row < reverbParameterInfos.size(); ++row)
    {
        const std::size_t offset = reverbPresetHeaderSize + 4 * row;
        float stored = 0.0f;
        if (bytes != nullptr && offset + 4 <= size)
        {
            const uint32_t bits = static_cast<uint32_t> (bytes[offset])
                                | (static_cast<uint32_t> (bytes[offset + 1]) << 8)
                                | (static_cast<uint32_t> (bytes[offset + 2]) << 16)
                                | (static_cast<uint32_t> (bytes[offset + 3]) << 24);
            std::memcpy (&stored, &bits, sizeof stored);
        }
        preset.normalised[row] = stored;
        preset.values[row] = reverbParameterInfos[row].fromNormalised (stored);
    }
    return preset;
}
