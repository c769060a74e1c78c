#pragma once

// The value bubble shown beside a control while it is dragged. It places
// itself in the window next to its target, fades in, and after hide() holds a
// moment before fading out. It never takes a click.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace lullora
{
// A component deriving from this hosts the tooltips of its descendants; the
// fallback host is the component just below the top-level window.
class BVTooltipParent
{
};

namespace TooltipTiming
{
constexpr int tickMilliseconds = 16;
constexpr float ticksPerSecond = 60.0f;
constexpr float fadeStep = 0.1f;    // per tick: opaque after 10 ticks
constexpr float fadeCeiling = 1.5f; // 5 ticks held opaque once hidden
} // namespace TooltipTiming

class BVTooltip : public juce::Component, public juce::Timer
{
public:
    // Where the bubble sits around its target.
    enum Position
    {
        above = 0,
        right = 1,
        below = 2,
        left = 3,
        aboveLeft = 4,
        aboveRight = 5,
        belowLeft = 6,
        belowRight = 7,
    };

    BVTooltip();

    void paint (juce::Graphics& g) override;

    virtual void paintBubble (juce::Graphics& g);
    virtual int getTextWidth (const juce::String& someText);
    virtual void paintText (juce::Graphics& g);
    virtual void showForAfterDelay (float delaySeconds, juce::Component* target, int width, int height, int position,
                                    int justificationFlags, float margin, juce::Point<float> offset);
    virtual void showFor (juce::Component* target, int width, int height, int position, int justificationFlags, float margin,
                          juce::Point<float> offset);
    void timerCallback() override;

    void setText (const juce::String& newText);
    void hide();

    const juce::String& getText() const noexcept { return text; }
    float getFade() const noexcept { return fade; }
    bool isShowing() const noexcept { return showing; }

    float borderThickness = 0.5f;
    juce::Colour textColour { 0xA0000000 };
    juce::Colour fillColour { 0xD0FFFFE0 };
    juce::Colour borderColour { 0xA0000000 };
    juce::Font font;
    float fadeStep = TooltipTiming::fadeStep;
    float cornerRadius = 2.0f;
    int32_t justification = juce::Justification::centred;

private:
    static juce::Component* findHost (juce::Component& target);

    int32_t delayTicks = 0;
    bool showing = false;
    juce::String text;
    float fade = 0.0f;
};
} // namespace lullora
