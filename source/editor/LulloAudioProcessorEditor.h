#pragma once

// The instrument's window: the animated music box, the six controls bound to
// the host parameters with their value tooltip, and the zoom control. Every
// picture is decoded once, here; a 16 ms timer keeps the controls in step with
// the host and turns the host's notes into struck teeth and stars.

#include "assets/BVAssetManager.h"
#include "editor/BVWindowZoom.h"
#include "widgets/BVBackground.h"
#include "widgets/BVParameterDelegate.h"
#include "widgets/BVTooltip.h"
#include "widgets/CharacterSwitch.h"
#include "widgets/DampSlider.h"
#include "widgets/ImageOverlay.h"
#include "widgets/MusicBox.h"
#include "widgets/MusicBoxOverlay.h"
#include "widgets/RoomSlider.h"
#include "widgets/RoomSwitch.h"
#include "widgets/SpaceSlider.h"
#include "widgets/StarCanvas.h"
#include "widgets/VolumeKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/ParameterInfo.h"

#include <array>
#include <memory>
#include <vector>

namespace lullora
{
class LulloAudioProcessor;

class LulloAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Timer, public BVParameterDelegate
{
public:
    static constexpr int windowWidth = 880;
    static constexpr int fullHeight = 600;
    static constexpr int minifiedHeight = 260;
    static constexpr int timerIntervalMs = 16;

    // The archive comes from the machine-wide product folder, or else from
    // the plug-in's own bundle; the second form opens a given one (for tests).
    explicit LulloAudioProcessorEditor (LulloAudioProcessor& processor);
    LulloAudioProcessorEditor (LulloAudioProcessor& processor, const juce::File& archive);
    ~LulloAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    void parameterChanged (BVParameterComponent* source, int parameterIndex, float value) override;
    void gestureStarted (BVParameterComponent* source, int parameterIndex) override;
    void gestureEnded (BVParameterComponent* source, int parameterIndex) override;
    float getDefaultValue (int parameterIndex) override;
    float getParameterValue (int parameterIndex) override;

    LulloAudioProcessor& audioProcessor;
    CharacterSwitch characterSwitch;
    VolumeKnob volumeKnob;
    RoomSlider roomSlider;
    SpaceSlider spaceSlider;
    DampSlider dampSlider;
    RoomSwitch roomSwitch;
    BVTooltip tooltip;
    BVBackground background;
    BVAssetManager assets;
    MusicBox musicBox;
    MusicBoxOverlay musicBoxOverlay;
    ImageOverlay brushOverlay;
    StarCanvas starCanvas;
    std::unique_ptr<juce::Component> content;
    BVWindowZoom windowZoom;

private:
    void paintStillLayers (juce::Graphics& g);
    void playTooth (int note, juce::Point<float> anchor);
    void setMinified (bool minified);
    void syncControls (juce::Component& parent);
    void showNotes();
    float roomLitOpacity() const;
    bool isEternal() const;
    float dampingValue() const;

    ScreenImageCache stillLayers { juce::Image::RGB }; // fill, background, version and both overlays
    std::vector<juce::MidiMessage> drainedNotes;       // the display queue's capacity, set aside once
    // A double click reaches a control as a second press inside the first
    // one's gesture; the host hears one gesture for the pair.
    std::array<int, PluginParameter::count> openGestures {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LulloAudioProcessorEditor)
};
} // namespace lullora
