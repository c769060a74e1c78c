/*
 * Runs the callback only for a release inside the item while it was selected, with the selection
 * read before the base handles the release.
 */
#include "widgets/ListItemWithCallback.h"

namespace lullora
{
void ListItemWithCallback::mouseUp (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    const bool inside = e.x >= 0 && e.x < getWidth() && e.y >= 0 && e.y < getHeight();
    const bool wasSelected = selected;
    ListItemWithIcon::mouseUp (e);
    if (inside && wasSelected && callback)
        callback();
}
} // namespace lullora
