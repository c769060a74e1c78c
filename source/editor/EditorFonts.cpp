#include "editor/EditorFonts.h"

#include "BinaryData.h"

namespace lullora::EditorFonts
{
juce::Typeface::Ptr regular()
{
    static const auto face = juce::Typeface::createSystemTypefaceFor (BinaryData::RobotoMonoRegular_ttf,
                                                                      (size_t) BinaryData::RobotoMonoRegular_ttfSize);
    return face;
}

juce::Typeface::Ptr medium()
{
    static const auto face = juce::Typeface::createSystemTypefaceFor (BinaryData::RobotoMonoMedium_ttf,
                                                                      (size_t) BinaryData::RobotoMonoMedium_ttfSize);
    return face;
}
} // namespace lullora::EditorFonts
