/*
 * Keeps the two embedded Roboto Mono faces and the version label font in one lazily made
 * singleton; each accessor calls getInstance, which builds all three on the first call.
 */
#include "editor/EditorFonts.h"

#include "BinaryData.h"

#include <juce_events/juce_events.h>

namespace lullora::EditorFonts
{
namespace
{
// Deleted by the framework at shutdown; its destructor clears the singleton pointer, so a later
// call builds a fresh instance instead of using a deleted one.
class Faces : public juce::DeletedAtShutdown
{
public:
    ~Faces() override { clearSingletonInstance(); }

    const juce::Typeface::Ptr regular =
        juce::Typeface::createSystemTypefaceFor (BinaryData::RobotoMonoRegular_ttf,
                                                 (size_t) BinaryData::RobotoMonoRegular_ttfSize);
    const juce::Typeface::Ptr medium =
        juce::Typeface::createSystemTypefaceFor (BinaryData::RobotoMonoMedium_ttf,
                                                 (size_t) BinaryData::RobotoMonoMedium_ttfSize);
    // Built after both typefaces, since members initialise in declaration order and this one needs
    // regular.
    const juce::Font versionLabel = juce::Font (regular).withHeight (10.0f);

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Faces)
};

JUCE_IMPLEMENT_SINGLETON (Faces)
} // namespace

juce::Typeface::Ptr regular() { return Faces::getInstance()->regular; }
juce::Typeface::Ptr medium() { return Faces::getInstance()->medium; }
const juce::Font& versionLabel() { return Faces::getInstance()->versionLabel; }
} // namespace lullora::EditorFonts
