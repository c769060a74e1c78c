/*
 * Draws one list row in its selected, pressed or plain colours, with an optional icon, and turns a
 * press and release into a click for its delegate. The press records where the parent panel sat,
 * so a release after the panel has scrolled does not count as a click.
 */
#include "widgets/BVListItem.h"

#include <cstdlib>

namespace lullora
{
// The appearance's style and icon settings become the item's own fields, so one item can be
// restyled without touching the others.
BVListItem::BVListItem (const juce::String& itemText, const Appearance& appearance, int32_t itemGroup)
    : icon (appearance.icon),
      style (appearance.style),
      iconPosition (appearance.iconPosition),
      iconMargin (appearance.iconMargin),
      iconWidth (appearance.iconWidth),
      iconHeight (appearance.iconHeight),
      text (itemText),
      group (itemGroup)
{
}

int BVListItem::parentY() const
{
    const auto* parent = getParentComponent();
    return parent != nullptr ? parent->getY() : 0;
}

juce::Image* BVListItem::getIcon() { return icon.isValid() ? &icon : nullptr; }

void BVListItem::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    // Remembered so mouseUp can tell whether the panel moved between press and release.
    pressParentY = parentY();
    pressed = true;
    repaint();
}

void BVListItem::mouseUp (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    pressed = false;
    const bool inside = e.x >= 0 && e.x < getWidth() && e.y >= 0 && e.y < getHeight();
    // With the panel at y 0 on press and at -5 on release, the gap of 5 exceeds pressSlop, so no
    // click is sent.
    const bool panelStayed = std::abs (parentY() - pressParentY) <= ListItemLook::pressSlop;
    if (inside && ! selected && panelStayed && delegate != nullptr)
        delegate->itemClicked (this);
    repaint();
}

void BVListItem::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    // Selected wins over pressed, and pressed wins over plain.
    const auto background = selected  ? style.selectedBackgroundColour
                            : pressed ? style.pressedBackgroundColour
                                      : style.backgroundColour;
    if (! background.isTransparent()) // the usual case: items on the list's own panel
    {
        g.setColour (background);
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, style.cornerRadius);
    }

    auto* picture = getIcon();
    if (text.isNotEmpty())
    {
        auto colour = selected ? style.selectedTextColour : pressed ? style.pressedTextColour : style.textColour;
        if (! isEnabled())
            colour = colour.withAlpha (ListItemLook::disabledTextAlpha);
        float left = style.offset.x;
        float right = w;
        // The text box gives up the icon's width plus its margin on the side where the icon sits.
        if (picture != nullptr)
        {
            const float m = iconWidth + iconMargin;
            if (iconPosition == iconAtLeft)
                left = style.offset.x + m;
            else
                right = w - m;
        }
        const auto justification = style.position == BVLabelStyle::right  ? juce::Justification::centredRight
                                   : style.position == BVLabelStyle::left ? juce::Justification::centredLeft
                                                                          : juce::Justification::centred;
        g.setColour (colour);
        g.setFont (style.font);
        g.drawText (text, juce::Rectangle<float> (left, 0.0f, right - left, h), justification, true);
    }

    if (picture != nullptr)
    {
        // Centred vertically: a height of 20 and an icon 10 high put the icon at y 5.
        const float x = iconPosition == iconAtLeft ? iconMargin : w - iconMargin - iconWidth;
        // drawImage uses the current opacity, which the text colour set; without this reset a
        // disabled item's icon would be dimmed along with its text.
        g.setOpacity (1.0f);
        g.drawImage (*picture, juce::Rectangle<float> (x, h / 2.0f - iconHeight / 2.0f, iconWidth, iconHeight),
                     juce::RectanglePlacement::stretchToFit);
    }
}
} // namespace lullora
