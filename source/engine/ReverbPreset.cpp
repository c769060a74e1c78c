/*
 * Reads one normalised float per reverb row from the preset bytes and converts it to that row's
 * unit.
 */
#include "engine/ReverbPreset.h"

#include "engine/LittleEndian.h"

#include <cstdint>

namespace lullora
{
DecodedReverbPreset decodeReverbPreset (const void* data, std::size_t size)
{
    DecodedReverbPreset preset;
    const auto* bytes = static_cast<const uint8_t*> (data);

    for (std::size_t row = 0; row < reverbParameterInfos.size(); ++row)
    {
        // Row 3, for example, sits at 16 + 12 = 28 and needs size of at least 32.
        const std::size_t offset = reverbPresetHeaderSize + 4 * row;
        float stored = 0.0f;
        // Null data or a short buffer leaves 0, which decodes to the row's minimum.
        if (bytes != nullptr && offset + 4 <= size)
            stored = LittleEndian::readFloat (bytes + offset);
        preset.normalised[row] = stored;
        preset.values[row] = reverbParameterInfos[row].fromNormalised (stored);
    }
    return preset;
}
} // namespace lullora
