// The rules every knob and fader shares: how far a drag moves the value, fine
// mode, wheel steps, the double-click reset, gesture brackets, following the
// host, and a disabled control's deafness. One table of controls, each case
// run on every row.

#include "WidgetTestSupport.h"
#include "widgets/BVSlider.h"
#include "widgets/CharacterSwitch.h"
#include "widgets/DampSlider.h"
#include "widgets/RoomSlider.h"
#include "widgets/SpaceSlider.h"
#include "widgets/VolumeKnob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

namespace lullora::test
{
namespace
{
// One row per control type: how to build it, its size, its drag direction, and the drag distance
// expected to cover the whole 0..1 range.
struct Control
{
    const char* name;
    // Gives a fresh control on every call. It builds both the fixture's control and the throwaway
    // reference instances used in `shown()`.
    std::function<std::unique_ptr<BVParameterComponent>()> make;
    int width, height;
    bool horizontal;
    // Pixels of drag that sweep the whole range: max (span, 60) / sensitivity.
    float sweep;

    // A knob reports dragging through BVImageKnob and every other control through BVSlider. If a
    // control is neither, the reference `dynamic_cast` throws `std::bad_cast`, which fails the
    // test.
    bool isDragging (BVParameterComponent& c) const
    {
        if (auto* knob = dynamic_cast<BVImageKnob*> (&c))
            return knob->isDragging();
        return dynamic_cast<BVSlider&> (c).isDragging();
    }
};

// Lets GoogleTest print a row by its name instead of its raw bytes.
void PrintTo (const Control& control, std::ostream* os) { *os << control.name; }

template <typename T>
std::function<std::unique_ptr<BVParameterComponent>()> maker()
{
    return [] { return std::make_unique<T>(); };
}

// A plain BVSlider, switched to horizontal before SetUp gives it its bounds.
std::unique_ptr<BVParameterComponent> horizontalSlider()
{
    auto slider = std::make_unique<BVSlider>();
    slider->horizontal = true;
    return slider;
}

// The faders' sweep equals their span, so their sensitivity here is 1. SmallFader's 40 px height
// is raised to the 60 px floor, and the horizontal fader's span is its 200 px width.
const Control controls[] = {
    { "VolumeKnob", maker<VolumeKnob>(), 113, 110, false, 110.0f / 0.45f },           // 244.4 px
    { "CharacterSwitch", maker<CharacterSwitch>(), 140, 116, false, 116.0f / 0.85f }, // 136.5 px
    { "RoomSlider", maker<RoomSlider>(), 50, 113, false, 113.0f },
    { "SpaceSlider", maker<SpaceSlider>(), 50, 124, false, 124.0f },
    { "DampSlider", maker<DampSlider>(), 40, 113, false, 113.0f },
    { "SmallFader", maker<SpaceSlider>(), 30, 40, false, 60.0f }, // shorter than the 60 px floor
    { "HorizontalFader", horizontalSlider, 200, 30, true, 200.0f },
};

class ParameterInteraction : public ::testing::TestWithParam<Control>
{
protected:
    void SetUp() override
    {
        // The order matters here. The control gets its bounds, index, delegate and starting value
        // of 0 before a Mouse is attached to it. Index 4 is what every delegate call must carry.
        control = GetParam().make();
        control->setBounds (0, 0, GetParam().width, GetParam().height);
        control->setParameterIndex (4);
        control->setDelegate (&delegate);
        control->setValue (0.0f);
        mouse = std::make_unique<Mouse> (*control);
    }

    // A drag by `pixels` toward larger values (up, or right when horizontal).
    void dragUp (int pixels, juce::ModifierKeys extra = {})
    {
        // Starts at the centre. Vertical drags use negative pixels because screen y grows
        // downward.
        const auto centre = control->getLocalBounds().getCentre().toFloat();
        if (GetParam().horizontal)
            mouse->dragHorizontally (centre, pixels, extra);
        else
            mouse->dragVertically (centre, -pixels, extra);
    }

    float reported() const
    {
        const auto* changed = delegate.last ("changed");
        // -1 means nothing has been reported yet. It lies outside 0..1, so it can never pass for a
        // real value.
        return changed != nullptr ? changed->value : -1.0f;
    }

    // What the control shows for a stored value: the Character switch snaps it to a position.
    float shown (float v) const
    {
        // A fresh instance is used, so asking what a value shows never disturbs the control under
        // test.
        auto reference = GetParam().make();
        reference->setValue (v);
        return reference->getValue();
    }

    juce::Point<float> centre() const { return control->getLocalBounds().getCentre().toFloat(); }

    RecordingDelegate delegate;
    std::unique_ptr<BVParameterComponent> control;
    std::unique_ptr<Mouse> mouse;
};
} // namespace

TEST_P (ParameterInteraction, aDragOverTheSweepCoversTheRangeAndClampsAtTheEnds)
{
    const float sweep = GetParam().sweep;
    // Rounding makes the VolumeKnob drag 244 px of 244.4, which gives 0.9982. Hence the `min` and
    // the lower bound of 0.99, while SmallFader's 60 px reaches exactly 1.
    const int pixels = juce::roundToInt (sweep);
    dragUp (pixels);
    EXPECT_NEAR (reported(), std::min (1.0f, (float) pixels / sweep), 2.0e-5f);
    EXPECT_GT (reported(), 0.99f);

    // Beyond the top the value stays at 1 and is still reported.
    delegate.calls.clear();
    dragUp (30);
    EXPECT_EQ (reported(), 1.0f);
    // More than five reports, all clamped at 1, so the value is still reported after it stops
    // moving.
    EXPECT_GT (delegate.count ("changed"), 5);

    // And the same distance back down returns to 0.
    dragUp (-(pixels + 1));
    EXPECT_EQ (reported(), 0.0f);
    dragUp (-10);
    EXPECT_EQ (reported(), 0.0f);
}

TEST_P (ParameterInteraction, altDragsMoveATenthAsFar)
{
    dragUp (60, alt);
    // For example, DampSlider: 0.1 x 60 / 113 is about 0.0531.
    EXPECT_NEAR (reported(), 0.1f * 60.0f / GetParam().sweep, 1.0e-5f);
}

TEST_P (ParameterInteraction, movementAcrossTheControlsDirectionDoesNothing)
{
    control->setValue (0.5f);
    if (GetParam().horizontal)
        mouse->dragVertically (centre(), -80);
    else
        mouse->dragHorizontally (centre(), 80);
    // Expects the last reported value to be still the starting 0.5.
    EXPECT_EQ (reported(), 0.5f);
}

TEST_P (ParameterInteraction, wheelNotchesStepByAFifthOrAFiftiethWithoutGestures)
{
    struct Case
    {
        float from, deltaY;
        bool fine;
        float expected;
    };
    // A notch of 1 moves by 0.2, or by 0.02 with Alt. Results clamp at 0 and 1, and a half notch
    // moves half as far: 0.5 - 0.1 = 0.4.
    const Case cases[] = {
        { 0.5f, 1.0f, false, 0.7f }, { 0.5f, 1.0f, true, 0.52f },  { 0.9f, 1.0f, false, 1.0f },
        { 0.9f, 1.0f, true, 0.92f }, { 0.1f, -1.0f, false, 0.0f }, { 0.5f, -0.5f, false, 0.4f },
    };
    for (const auto& c : cases)
    {
        // The value is set before clearing, so only the wheel's own reports are compared.
        control->setValue (c.from);
        delegate.calls.clear();
        mouse->wheel (c.deltaY, c.fine ? alt : juce::ModifierKeys());
        EXPECT_NEAR (reported(), c.expected, 1.0e-6f) << c.from << " by " << c.deltaY << (c.fine ? " fine" : "");
        // A wheel step is a bare change, with no started/ended pair around it.
        EXPECT_EQ (delegate.shape(), std::vector<std::string> { "changed" });
    }
}

TEST_P (ParameterInteraction, aDoubleClickResetsToTheDefaultInsideItsOwnGesture)
{
    control->setValue (0.9f);
    // The reset target comes from the delegate, not from the control.
    delegate.defaultValue = 2.0f / 3.0f;
    // Calling the handler directly skips the press and release, so exactly three calls are
    // expected.
    control->mouseDoubleClick (mouse->event (centre(), {}, 2, false));
    ASSERT_EQ (delegate.calls.size(), 3u);
    EXPECT_EQ (delegate.calls[0].what, "started");
    EXPECT_EQ (delegate.calls[1].what, "changed");
    EXPECT_EQ (delegate.calls[1].value, 2.0f / 3.0f);
    EXPECT_EQ (delegate.calls[2].what, "ended");
    for (const auto& call : delegate.calls)
        EXPECT_EQ (call.index, 4);

    // The whole framework sequence around it keeps the brackets balanced.
    delegate.calls.clear();
    control->setValue (0.9f);
    // The full sequence also sends the presses and releases around the double click. Only the
    // balance of started and ended calls is required, not their count.
    mouse->doubleClick (centre());
    EXPECT_EQ (delegate.count ("started"), delegate.count ("ended"));
    EXPECT_EQ (reported(), 2.0f / 3.0f);
}

TEST_P (ParameterInteraction, aDragIsOneGesture)
{
    dragUp (40);
    EXPECT_EQ (delegate.shape(), (std::vector<std::string> { "started", "changed", "ended" }));
}

TEST_P (ParameterInteraction, theHostIsFollowedAboveTheThresholdButNotDuringADrag)
{
    control->setValue (0.5f);
    delegate.calls.clear();

    // Within 2^-23 of the shown value: the control's own echo.
    delegate.parameterValue = 0.5f + 1.1920929e-7f;
    EXPECT_FALSE (control->syncWithParameter (false));
    EXPECT_EQ (control->getValue(), shown (0.5f));

    // A host change while the button is down waits for the release.
    delegate.parameterValue = 0.75f;
    mouse->press (centre());
    // The press alone must count as a drag, so the host value is held back.
    EXPECT_TRUE (GetParam().isDragging (*control));
    EXPECT_FALSE (control->syncWithParameter (false));
    EXPECT_EQ (control->getValue(), shown (0.5f));
    mouse->release (centre());
    // After the release, the held-back host value is adopted on the next sync.
    EXPECT_TRUE (control->syncWithParameter (false));
    EXPECT_EQ (control->getValue(), shown (0.75f));

    // Adopting a host value sends nothing back unless asked to.
    delegate.calls.clear();
    delegate.parameterValue = 0.0f;
    EXPECT_TRUE (control->syncWithParameter (false));
    EXPECT_TRUE (delegate.calls.empty());
    delegate.parameterValue = 1.0f;
    // With `true`, an adopted value is also reported back as "changed".
    EXPECT_TRUE (control->syncWithParameter (true));
    ASSERT_NE (delegate.last ("changed"), nullptr);
    EXPECT_EQ (delegate.last ("changed")->value, 1.0f);
}

TEST_P (ParameterInteraction, aSmallestHostStepAboveTheThresholdIsAdopted)
{
    control->setValue (0.5f);
    // The value is one float step past the threshold: 0.5 + 3 x 2^-24, where the previous test
    // used 0.5 + 2 x 2^-24. So a difference of exactly 2^-23 is ignored and the next larger one is
    // adopted.
    delegate.parameterValue = std::nextafter (0.5f + 1.1920929e-7f, 1.0f);
    EXPECT_TRUE (control->syncWithParameter (false));
}

TEST_P (ParameterInteraction, aDisabledControlIgnoresTheMouseButStillAnnouncesThePointer)
{
    juce::Component window;
    window.setBounds (0, 0, 400, 400);
    window.addAndMakeVisible (*control);
    window.setEnabled (false); // a parent's switch disables the control too
    control->setValue (0.5f);

    // Drag, wheel and double click must all leave both the value and the call log untouched.
    dragUp (40);
    mouse->wheel (1.0f);
    mouse->doubleClick (centre());
    EXPECT_EQ (control->getValue(), shown (0.5f));
    EXPECT_TRUE (delegate.calls.empty());

    // Hover is still announced to the delegate while the control is disabled.
    mouse->enter();
    mouse->exit();
    EXPECT_EQ (delegate.shape(), (std::vector<std::string> { "entered", "exited" }));
    // Detaches the control before the local window is destroyed.
    window.removeChildComponent (control.get());
}

TEST_P (ParameterInteraction, withoutADelegateTheControlStillMovesButCannotReset)
{
    control->setDelegate (nullptr);
    // A drag over half the sweep should leave the value near 0.5, well above 0.2.
    dragUp (juce::roundToInt (GetParam().sweep / 2.0f));
    const float dragged = control->getValue();
    EXPECT_GT (dragged, 0.2f);
    // The reset value comes from the delegate, so with no delegate the double click changes
    // nothing and there is no parameter to sync with.
    mouse->doubleClick (centre());
    EXPECT_EQ (control->getValue(), dragged);
    EXPECT_FALSE (control->syncWithParameter (false));
}

INSTANTIATE_TEST_SUITE_P (KnobsAndFaders, ParameterInteraction, ::testing::ValuesIn (controls),
                          [] (const auto& row) { return std::string (row.param.name); });

TEST (KnobValue, anEqualValueIsNotStoredAgainButANaNIs)
{
    VolumeKnob knob;
    knob.setValue (0.5f);
    knob.setValue (0.5f, true);
    EXPECT_EQ (knob.getValue(), 0.5f);
    // NaN compares unequal to every value, including itself, and the test expects it to be stored.
    // The following 0.25 must replace it.
    knob.setValue (std::nanf (""));
    EXPECT_TRUE (std::isnan (knob.getValue()));
    knob.setValue (0.25f);
    EXPECT_EQ (knob.getValue(), 0.25f);
}

TEST (KnobAngle, theSweepRunsFromMinus135To135Degrees)
{
    VolumeKnob knob;
    // The three points agree with an angle of -135 + 270 x value degrees.
    EXPECT_NEAR (juce::radiansToDegrees (knob.valueToAngle (0.0f)), -135.0f, 1.0e-4f);
    EXPECT_NEAR (juce::radiansToDegrees (knob.valueToAngle (0.5f)), 0.0f, 1.0e-4f);
    EXPECT_NEAR (juce::radiansToDegrees (knob.valueToAngle (1.0f)), 135.0f, 1.0e-4f);
}

TEST (FaderValue, aNewFaderShowsTheMiddleUntilTheFirstSynchronisation)
{
    SpaceSlider slider;
    EXPECT_EQ (slider.getValue(), 0.5f);
}
} // namespace lullora::test
