#include "widgets/BVPlateView.h"

namespace lullora
{
void BVPlateView::mouseDown (const juce::MouseEvent&)
{
    if (delegate != nullptr)
        delegate->plateClicked (this);
}

void BVPlateView::paint (juce::Graphics& g)
{
    // A clear plate covers the whole window: skipping it saves blending every pixel for nothing.
    if (! colour.isTransparent())
        g.fillAll (colour);
}
} // namespace lullora
