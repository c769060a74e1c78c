#pragma once

// One selectable row of a popup list: a caption with an optional icon beside
// it. A release inside it (right and bottom edges excluded) clicks it, unless
// it is already selected or its panel moved under the pointer meanwhile.

#include "widgets/BVLabelStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace lullora
{
class BVListItem : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void itemClicked (BVListItem* item) = 0;
    };

    enum IconSide : int32_t
    {
        iconAtLeft = 0,
        iconAtRight = 1, // any value but 0
    };

    // What items are made from: an icon and a style, and where the icon sits.
    struct Appearance
    {
        Appearance (const juce::Image& iconToUse, const BVLabelStyle& styleToUse) : icon (iconToUse), style (styleToUse) {}

        juce::Image icon;
        BVLabelStyle style;
        int32_t iconPosition = iconAtRight;
        float iconMargin = 0.0f;
        float iconWidth = 10.0f;
        float iconHeight = 10.0f;
    };

    BVListItem (const juce::String& text, const Appearance& appearance, int32_t group);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The icon when it is a picture, null otherwise.
    virtual juce::Image* getIcon();

    bool isPressed() const noexcept { return pressed; }

    juce::Image icon;
    BVLabelStyle style;
    int32_t iconPosition;
    float iconMargin;
    float iconWidth;
    float iconHeight;
    juce::String text;
    int32_t group;
    bool selected = false;
    int32_t id = 0;
    Delegate* delegate = nullptr;

private:
    bool pressed = false;
    int32_t pressParentY = 0;

    int parentY() const;
};

namespace ListItemLook
{
constexpr juce::uint8 disabledTextAlpha = 0x66;
// A press after which the item's panel moved further than this is no click.
constexpr int pressSlop = 1;
} // namespace ListItemLook
} // namespace lullora
