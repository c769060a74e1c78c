#include "widgets/BVPlateView.h"

namespace lullora
{
void BVPlateView::mouseDown (const juce::MouseEvent&)
{
    if (delegate != nullptr)
        delegate->plateClicked (this);
}

void BVPlateView::paint (juce::Graphics& g) { g.fillAll (colour); }
} // namespace lullora
