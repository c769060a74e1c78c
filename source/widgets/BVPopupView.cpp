/*
 * Shows itself inside the host above an optional plate and closes when the plate is clicked. It
 * paints through its BVBackground, which is rendered again on each resize.
 */
#include "widgets/BVPopupView.h"

namespace lullora
{
BVPopupView::BVPopupView()
{
    plate.delegate = this;
    background.delegate = this;
}

void BVPopupView::show()
{
    // Without a host there is nowhere to show the popup, so nothing happens.
    if (host == nullptr)
        return;
    if (usePlate)
    {
        host->addAndMakeVisible (plate);
        plate.toFront (false);
    }
    // It is added after the plate and brought to the front, so the popup sits above the plate.
    host->addAndMakeVisible (*this);
    toFront (false);
    // Called directly so the plate fits the host's current size even when the popup's own bounds
    // have not changed.
    resized();
    repaint();
}

void BVPopupView::hide()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    if (usePlate)
        parent->removeChildComponent (&plate);
    parent->removeChildComponent (this);
}

void BVPopupView::plateClicked (BVPlateView*) { hide(); }

void BVPopupView::resized()
{
    if (host != nullptr)
        plate.setBounds (0, 0, host->getWidth(), host->getHeight());
    background.render (*this, (float) getWidth(), (float) getHeight());
}

void BVPopupView::paint (juce::Graphics& g) { background.paint (g, getWidth(), getHeight()); }

void BVPopupView::paintBackground (juce::Graphics& g, float w, float h)
{
    if (! useFrameImages)
    {
        g.setColour (panelColour);
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, w, h));
        return;
    }
    const float s = frameSize;
    const auto piece = [&] (FramePiece which, float x, float y, float cw, float ch) {
        const auto& picture = frameImages[(size_t) which];
        if (picture.isValid())
            g.drawImage (picture, juce::Rectangle<float> (x, y, cw, ch), juce::RectanglePlacement::stretchToFit);
    };
    // Nine slices: with w 100, h 60 and s 10, the corners are 10 by 10, the top edge is 80 wide
    // and the centre fill is 80 by 40; pieces without a valid picture are skipped.
    piece (topLeft, 0, 0, s, s);
    piece (top, s, 0, w - 2 * s, s);
    piece (topRight, w - s, 0, s, s);
    piece (right, w - s, s, s, h - 2 * s);
    piece (bottomRight, w - s, h - s, s, s);
    piece (bottom, s, h - s, w - 2 * s, s);
    piece (bottomLeft, 0, h - s, s, s);
    piece (left, 0, s, s, h - 2 * s);
    g.setColour (panelColour);
    g.fillRect (juce::Rectangle<float> (s, s, w - 2 * s, h - 2 * s));
}
} // namespace lullora
