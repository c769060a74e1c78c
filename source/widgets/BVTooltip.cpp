/*
 * Places a bubble in a host ancestor of its target and fades it on a timer. showFor moves the
 * bubble and clears its text, so setText comes after it. Each tick first spends any delay, then
 * raises fade toward a ceiling above 1 while showing or lowers it to 0 after hide; alpha is fade
 * capped at 1, so the excess holds the bubble opaque for a moment once hidden.
 */
#include "widgets/BVTooltip.h"

#include <algorithm>
#include <cmath>

namespace lullora
{
BVTooltip::BVTooltip()
{
    setAlpha (0.0f);
    setInterceptsMouseClicks (false, false);
}

void BVTooltip::paint (juce::Graphics& g)
{
    paintBubble (g);
    paintText (g);
}

void BVTooltip::paintBubble (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    if (cornerRadius > 0.0f)
    {
        const float b = borderThickness;
        g.setColour (borderColour);
        // The border colour fills the whole bubble and the fill is laid over it, inset by the
        // border; with a 0.5 border and radius 2, the outer radius is 2.25.
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, b / 2.0f + cornerRadius);
        g.setColour (fillColour);
        g.fillRoundedRectangle (b, b, std::max (0.0f, w - 2 * b), std::max (0.0f, h - 2 * b), cornerRadius);
    }
    else
    {
        g.fillAll (fillColour);
        g.setColour (borderColour);
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);
    }
}

int BVTooltip::getTextWidth (const juce::String& someText) { return (int) std::ceil (font.getStringWidthFloat (someText)); }

void BVTooltip::paintText (juce::Graphics& g)
{
    g.setColour (textColour);
    g.setFont (font);
    g.drawText (text, getLocalBounds(), juce::Justification (justification), true);
}

void BVTooltip::showForAfterDelay (float delaySeconds, juce::Component* target, int width, int height, int position,
                                   int justificationFlags, float margin, juce::Point<float> offset)
{
    // A bubble that is still partly visible skips the delay. Example: 0.5 s gives 30 ticks, about
    // 480 ms at 16 ms each.
    delayTicks = fade > 0.0f ? 0 : (int) (delaySeconds * TooltipTiming::ticksPerSecond);
    showFor (target, width, height, position, justificationFlags, margin, offset);
}

juce::Component* BVTooltip::findHost (juce::Component& target)
{
    juce::Component* belowTop = nullptr;
    // The nearest BVTooltipParent ancestor wins; otherwise the walk ends at the top-level window
    // and uses the ancestor just below it.
    for (auto* ancestor = target.getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
    {
        if (dynamic_cast<BVTooltipParent*> (ancestor) != nullptr)
            return ancestor;
        if (ancestor->getParentComponent() == nullptr)
            // The window itself hosts when the target sits right in it.
            return belowTop != nullptr ? belowTop : ancestor;
        belowTop = ancestor;
    }
    return nullptr; // a target in no window has nowhere to show a bubble
}

void BVTooltip::showFor (juce::Component* target, int width, int height, int position, int justificationFlags, float margin,
                         juce::Point<float> offset)
{
    justification = justificationFlags;
    showing = true;
    text.clear();

    // Without a host the bubble keeps its old place and parent, but still fades in.
    auto* host = target != nullptr ? findHost (*target) : nullptr;
    if (host != nullptr)
    {
        if (auto* parent = getParentComponent())
            parent->removeChildComponent (this);
        host->addAndMakeVisible (*this);

        const auto targetPosition = host->getLocalPoint (target, juce::Point<int>()).toFloat();
        const float tw = (float) target->getWidth();
        const float th = (float) target->getHeight();
        // Example: a 40 x 20 target at (100, 50), a 60 x 24 bubble, margin 4, position above: c is
        // (120, 60), x is 120 - 30 = 90 and y is 60 - 10 - 4 - 24 = 22.
        const juce::Point<float> c (targetPosition.x + tw / 2 + offset.x, targetPosition.y + th / 2 + offset.y);
        const float w = (float) width;
        const float h = (float) height;
        const float m = margin;
        const float leftOf = c.x - tw / 2 - m - w;
        const float rightOf = c.x + tw / 2 + m;
        const float aboveOf = c.y - th / 2 - m - h;
        const float belowOf = c.y + th / 2 + m;
        float x = c.x - w / 2;
        float y = c.y - h / 2;
        switch (position)
        {
            case above: y = aboveOf; break;
            case right: x = rightOf; break;
            case below: y = belowOf; break;
            case left: x = leftOf; break;
            case aboveLeft:
                x = leftOf;
                y = aboveOf;
                break;
            case aboveRight:
                x = rightOf;
                y = aboveOf;
                break;
            case belowLeft:
                x = leftOf;
                y = belowOf;
                break;
            case belowRight:
                x = rightOf;
                y = belowOf;
                break;
            default: break; // centred on the target
        }
        // Kept inside the host: pushed right and down off the left and top
        // edges first, then left and up off the right and bottom ones.
        int ix = std::max (0, (int) x);
        int iy = std::max (0, (int) y);
        // The right and bottom limits are applied last, so a 60 px wide bubble in a 50 px host
        // ends at x = -10, its right edge flush with the host's.
        ix = std::min (ix, host->getWidth() - width);
        iy = std::min (iy, host->getHeight() - height);
        setBounds (ix, iy, width, height);
    }
    startTimer (TooltipTiming::tickMilliseconds);
}

void BVTooltip::timerCallback()
{
    if (delayTicks > 0)
    {
        --delayTicks;
        return;
    }
    // From 0, fade reaches about 1 (fully opaque) after 10 ticks and the 1.5 ceiling after 15.
    if (showing)
        fade = std::min (fade + fadeStep, TooltipTiming::fadeCeiling);
    else
    {
        if (fade == 0.0f)
            return;
        // From the ceiling, 5 ticks pass with alpha still at 1, then about 10 more bring fade to
        // 0, where the timer stops.
        fade = std::max (fade - fadeStep, 0.0f);
    }
    setAlpha (std::min (1.0f, fade));
    if (fade == 0.0f)
        stopTimer();
}

void BVTooltip::setText (const juce::String& newText)
{
    text = newText;
    repaint();
}

void BVTooltip::hide()
{
    showing = false;
    // Dropping a pending delay means a bubble that never appeared stays unseen; otherwise the next
    // tick starts the fade-out.
    delayTicks = 0;
}
} // namespace lullora
