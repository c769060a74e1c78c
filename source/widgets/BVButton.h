#pragma once

// A picture button. A release inside the button (its right and bottom edges
// included) clicks it: the delegate hears first, then onClick.

#include "widgets/BVBackgroundElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lullora
{
class BVButton : public juce::Component, public BVBackgroundElement
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void buttonClicked (BVButton* button) = 0;
    };

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The look without a picture: a dark rounded plate with a caption.
    virtual void paintDefault (juce::Graphics& g);

    bool isPressed() const noexcept { return pressed; }

    std::function<void (juce::Component*)> onClick;
    juce::Point<float> imageSize; // every picture is drawn at this size, centred
    juce::Image normalImage;
    juce::Image pressedImage;
    juce::Image disabledImage;
    bool usePressedImage = false;
    Delegate* delegate = nullptr;
    bool drawDefaultCaption = true;
    bool clickable = true; // the button's own switch, apart from the component's enablement

private:
    bool pressed = false;
};

namespace ButtonLook
{
constexpr float pressedOpacity = 0.8f;  // a pressed button without a pressed picture
constexpr float disabledOpacity = 0.3f; // an unclickable button without a disabled picture
constexpr float defaultCornerRadius = 3.0f;
constexpr uint32_t defaultPlate = 0xA0222222;
constexpr uint32_t defaultPressedPlate = 0x80222222;
constexpr uint32_t defaultCaptionColour = 0xF0FFFFFF;
constexpr uint32_t defaultPressedCaptionColour = 0xF0F0F0F0;
} // namespace ButtonLook
} // namespace lullora
