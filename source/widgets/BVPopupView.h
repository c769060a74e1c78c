#pragma once

// A panel that pops up inside a host component, over a backdrop that closes
// it when clicked. Its look is rendered once per show: a flat panel, or a
// nine-slice frame of pictures around it.

#include "widgets/BVBackground.h"
#include "widgets/BVBackgroundLayer.h"
#include "widgets/BVPlateView.h"

#include <array>

namespace lullora
{
class BVPopupView : public juce::Component,
                    public BVBackgroundLayer,
                    public BVPlateView::Delegate,
                    public BVBackground::Delegate
{
public:
    // The frame pictures, in the order frameImages holds them.
    enum FramePiece
    {
        top,
        left,
        right,
        bottom,
        topLeft,
        topRight,
        bottomLeft,
        bottomRight,
        numFramePieces
    };

    BVPopupView();

    virtual void show();
    virtual void hide();
    void paintBackground (juce::Graphics& g, float width, float height) override;
    void plateClicked (BVPlateView* clickedPlate) override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::Component* host = nullptr;
    BVPlateView plate;
    BVBackground background;
    bool useFrameImages = false;
    juce::Colour panelColour { 0x00000000 };
    std::array<juce::Image, numFramePieces> frameImages;
    float frameSize = 0.0f;
    bool usePlate = false;
};
} // namespace lullora
