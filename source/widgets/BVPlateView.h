#pragma once

// The backdrop under a popup: it covers the whole window, takes every click
// outside the popup and tells its delegate, which closes the popup.

#include <juce_gui_basics/juce_gui_basics.h>

namespace lullora
{
class BVPlateView : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void plateClicked (BVPlateView* plate) = 0;
    };

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    Delegate* delegate = nullptr;
    juce::Colour colour { 0x7F000000 }; // a transparent plate still takes the clicks
};
} // namespace lullora
