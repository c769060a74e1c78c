// The window as it is built from a processor: its children, their places,
// their bindings and their pictures, with and without an archive.

#include "EditorFixture.h"

#include "engine/ParameterInfo.h"

namespace lullora::test
{
namespace
{
TEST_F (EditorTest, ChildrenComeInOrderAtTheirPlacesBoundToTheirParameters)
{
    auto& window = openEditor();
    // The window keeps its full 880 by 600 size, and its content component covers all of it.
    EXPECT_EQ (window.getWidth(), 880);
    EXPECT_EQ (window.getHeight(), 600);
    ASSERT_NE (window.content, nullptr);
    EXPECT_EQ (window.content->getBounds(), juce::Rectangle<int> (0, 0, 880, 600));

    const struct
    {
        juce::Component* child;
        juce::Rectangle<int> bounds;
    } children[] = {
        { &window.brushOverlay, { 0, 0, 880, 600 } },         { &window.musicBoxOverlay, { 0, 0, 880, 210 } },
        { &window.starCanvas, { 0, 17, 880, 583 } },          { &window.musicBox, { 26, 17, 828, 230 } },
        { &window.characterSwitch, { 357, 11, 140, 116 } },   { &window.roomSwitch, { 510, 20, 97, 96 } },
        { &window.roomSlider, { 608, 5, 50, 113 } },          { &window.spaceSlider, { 658, -6, 50, 124 } },
        { &window.dampSlider, { 708, 5, 40, 113 } },          { &window.volumeKnob, { 748, 13, 113, 110 } },
        { &window.windowZoom.zoomButton, { 23, 8, 18, 18 } },
    };
    // The count is checked first so that the loop below cannot index past the children. The table
    // order is the child index order, and in JUCE a higher index is drawn in front, so the brush
    // overlay sits at the back.
    ASSERT_EQ (window.content->getNumChildComponents(), (int) std::size (children));
    for (int i = 0; i < (int) std::size (children); ++i)
    {
        EXPECT_EQ (window.content->getChildComponent (i), children[i].child) << "child " << i;
        // The space slider's y of -6 puts its top above the content's edge, so this also confirms
        // that negative offsets are kept.
        EXPECT_EQ (children[i].child->getBounds(), children[i].bounds) << "child " << i;
    }

    const struct
    {
        BVParameterComponent* control;
        int index;
    } bindings[] = {
        { &window.roomSwitch, PluginParameter::room },   { &window.roomSlider, PluginParameter::roomMix },
        { &window.spaceSlider, PluginParameter::space }, { &window.characterSwitch, PluginParameter::character },
        { &window.volumeKnob, PluginParameter::volume }, { &window.dampSlider, PluginParameter::damping },
    };
    // Each control must both carry its parameter index and report to the window as its delegate; a
    // control with the right index but no delegate would still fail.
    for (const auto& [control, index] : bindings)
    {
        EXPECT_EQ (control->getParameterIndex(), index);
        EXPECT_EQ (control->getDelegate(), &window) << index;
    }

    // Only the comb and the controls take the mouse.
    for (auto* passive : std::initializer_list<juce::Component*> { &window.brushOverlay, &window.musicBoxOverlay,
                                                                   &window.starCanvas, &window.tooltip })
    {
        // Both flags start true, so the check fails unless the call itself clears both of them.
        bool self = true, descendants = true;
        passive->getInterceptsMouseClicks (self, descendants);
        EXPECT_FALSE (self || descendants);
    }
    // The offset of 26 matches the music box's x, which places the canvas's star positions in line
    // with the box.
    EXPECT_EQ (window.starCanvas.anchorOffsetX, 26);
    // Pointer equality: the canvas reads the processor's own duration storage rather than a copy
    // of it.
    EXPECT_EQ (window.starCanvas.durations, processor().noteDurations.data());
}

TEST_F (EditorTest, PicturesComeFromTheArchiveAndMissingOnesStayNull)
{
    auto& window = openEditor();
    // Only five pictures are in the test archive. Tooth 0's 24 by 380 size is the size given for
    // "lu_spets_1.png", so the tooth got its picture from there, and tooth 1, which has no entry,
    // stays null.
    EXPECT_EQ (window.musicBox.tooth (0).toothImage.getBounds(), juce::Rectangle<int> (24, 380));
    EXPECT_EQ (window.musicBox.tooth (0).highlightImage.getBounds(), juce::Rectangle<int> (24, 380));
    EXPECT_TRUE (window.musicBox.tooth (1).toothImage.isNull());
    EXPECT_EQ (window.background.baseImage.getBounds(), juce::Rectangle<int> (40, 30));
    // Star index 2 gets the 14 by 12 "lu_star_3.png", so the picture names count from 1 while the
    // slots count from 0.
    EXPECT_EQ (window.starCanvas.starImages[2].getBounds(), juce::Rectangle<int> (14, 12));
    EXPECT_TRUE (window.starCanvas.starImages[0].isNull());
    EXPECT_EQ (window.characterSwitch.positionImages[3].getBounds(), juce::Rectangle<int> (56, 46));
    EXPECT_TRUE (window.characterSwitch.positionImages[0].isNull());
    EXPECT_EQ (window.windowZoom.settingsList.checkboxOnImage.getBounds(), juce::Rectangle<int> (20, 20));
    // The brush overlay has no entry in the test archive, so a missing picture leaves a null image
    // rather than failing construction.
    EXPECT_TRUE (window.brushOverlay.image.isNull());

    // Every tooth still animates at its own pace, picture or not.
    EXPECT_FLOAT_EQ (window.musicBox.tooth (0).speed, 0.005f);
    // The speeds differ between the first and the last tooth, so they come from each tooth's place
    // on the comb, not from its picture.
    EXPECT_FLOAT_EQ (window.musicBox.tooth (65).speed, 0.015f);
}

TEST_F (EditorTest, WithoutAnArchiveTheWindowStillWorks)
{
    // A default juce::File names no file, so the window is built with no archive at all.
    auto& window = openEditor (juce::File());
    EXPECT_EQ (window.getBounds().getWidth(), 880);
    EXPECT_TRUE (window.musicBox.tooth (0).toothImage.isNull());
    EXPECT_TRUE (window.background.baseImage.isNull());

    // The controls are bound and follow the host.
    processor().parameter (PluginParameter::volume).setValueNotifyingHost (0.8f);
    // The test drives the window's timer by hand; this tick is what carries the host's new value
    // to the knob.
    window.timerCallback();
    EXPECT_FLOAT_EQ (window.volumeKnob.getValue(), 0.8f);

    // It paints its fill colour where the sky would be.
    const auto picture = window.createComponentSnapshot (window.getLocalBounds());
    // The point (440, 400) lies inside the star canvas's area of 0, 17, 880, 583, where the sky
    // picture would otherwise be drawn.
    EXPECT_EQ (picture.getPixelAt (440, 400), juce::Colour (0xff004488));
}

TEST_F (EditorTest, ControlsFollowAutomationAndRestoredStates)
{
    auto& window = openEditor();
    processor().parameter (PluginParameter::damping).setValueNotifyingHost (0.3f);
    processor().parameter (PluginParameter::roomMix).setValueNotifyingHost (1.0f);
    window.timerCallback();
    EXPECT_FLOAT_EQ (window.dampSlider.getValue(), 0.3f);
    // The room switch is bound to the room parameter, yet its lit opacity here follows roomMix.
    EXPECT_FLOAT_EQ (window.roomSwitch.getLitOpacity(), 0.5f);

    juce::MemoryBlock state;
    processor().getStateInformation (state);
    processor().parameter (PluginParameter::damping).setValueNotifyingHost (0.9f);
    window.timerCallback();
    // The state is restored after the value was moved to 0.9, so the slider reading 0.3 after the
    // next tick shows that it follows restored state, not just automation.
    processor().setStateInformation (state.getData(), (int) state.getSize());
    window.timerCallback();
    EXPECT_FLOAT_EQ (window.dampSlider.getValue(), 0.3f);
}
} // namespace
} // namespace lullora::test

namespace lullora::test
{
namespace
{
TEST_F (EditorTest, TheBuiltArchiveHoldsEveryPictureTheWindowAsksFor)
{
    // LULLORA_ASSET_ARCHIVE names the archive produced by the build, not the small test archive.
    auto& window = openEditor (juce::File (LULLORA_ASSET_ARCHIVE));
    std::vector<std::pair<juce::String, const juce::Image*>> pictures {
        { "background", &window.background.baseImage },
        { "brush overlay", &window.brushOverlay.image },
        { "comb plate", &window.musicBoxOverlay.image },
        { "engravings", &window.musicBoxOverlay.secondImage },
        { "small box", &window.roomSwitch.boxImages[0] },
        { "large box", &window.roomSwitch.boxImages[1] },
        { "fader cap", &window.roomSlider.capImage },
        { "zoom button", &window.windowZoom.zoomButton.normalImage },
        { "zoom button pressed", &window.windowZoom.zoomButton.pressedImage },
        { "tick on", &window.windowZoom.settingsList.checkboxOnImage },
        { "tick off", &window.windowZoom.settingsList.checkboxOffImage },
    };
    // The character positions, every star slot and every tooth are added by index, so a missing
    // picture is reported by its name and number.
    for (int i = 0; i < 4; ++i)
        pictures.push_back ({ "character " + juce::String (i), &window.characterSwitch.positionImages[(size_t) i] });
    for (int i = 0; i < StarCanvas::starImageCount; ++i)
        pictures.push_back ({ "star " + juce::String (i + 1), &window.starCanvas.starImages[(size_t) i] });
    for (int i = 0; i < toothCount; ++i)
        pictures.push_back ({ "tooth " + juce::String (i + 1), &window.musicBox.tooth (i).toothImage });

    for (const auto& [what, picture] : pictures)
        EXPECT_TRUE (picture->isValid()) << what;

    // Drawn at half size: the background fills the window at twice its size.
    EXPECT_EQ (window.background.baseImage.getBounds(), juce::Rectangle<int> (1760, 1200));
}
} // namespace
} // namespace lullora::test
