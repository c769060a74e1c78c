/*
 * Builds and runs the plug-in window. The constructor loads every picture from a streaming asset
 * manager, wires each control to a parameter with this editor as its delegate, and sets up the
 * zoom and minify choices. A timer then pulls parameter values into the controls, drains notes
 * from the processor's display queue into the comb and the stars, and advances their animation.
 * Gestures from the controls go to the host through per-parameter counters, and the minified view
 * removes the star layer and shortens the window.
 */
#include "editor/LulloAudioProcessorEditor.h"

#include "assets/ProductFolders.h"
#include "editor/EditorFonts.h"
#include "editor/ParameterValueText.h"
#include "engine/LulloAudioProcessor.h"

namespace lullora
{
namespace
{
const juce::Colour windowFill { 0xff004488 };
const juce::Colour versionColour { 0x40ffffff };
const juce::Colour tooltipFill { 0xccffffff };
const juce::Colour tooltipBorder { 0xff696969 };
constexpr int starCanvasTop = 17;

const char* const characterPictures[] = { "lu_btn_character_eternal.png", "lu_btn_character_antique.png",
                                          "lu_btn_character_vintage.png", "lu_btn_character_modern.png" };

// Where each dragged control's value tooltip sits below it.
juce::Point<float> tooltipOffsetFor (int parameterIndex)
{
    // Room mix and damping sit at (10, 26), space at (4, 26), every other control at (0, 21).
    switch (parameterIndex)
    {
        case PluginParameter::roomMix:
        case PluginParameter::damping: return { 10.0f, 26.0f };
        case PluginParameter::space: return { 4.0f, 26.0f };
        default: return { 0.0f, 21.0f };
    }
}

// Removes both the component and its children from mouse hit testing, so clicks pass through to
// what lies underneath.
void takeNoClicks (juce::Component& component) { component.setInterceptsMouseClicks (false, false); }
} // namespace

LulloAudioProcessorEditor::LulloAudioProcessorEditor (LulloAudioProcessor& owner)
    : LulloAudioProcessorEditor (owner, findAssetArchive())
{
}

LulloAudioProcessorEditor::LulloAudioProcessorEditor (LulloAudioProcessor& owner, const juce::File& archive)
    : juce::AudioProcessorEditor (owner), audioProcessor (owner), assets (archive, true)
{
    background.fillColour = windowFill;
    background.baseImage = loadImageAsset (assets, "lu_bg_fondNEW.png");

    content = std::make_unique<juce::Component>();
    content->setInterceptsMouseClicks (false, true);
    addAndMakeVisible (*content);

    brushOverlay.image = loadImageAsset (assets, "lu_bg_brus_overlay.png");
    brushOverlay.composedIntoWindow = true;
    takeNoClicks (brushOverlay);
    content->addAndMakeVisible (brushOverlay);

    musicBoxOverlay.image = loadImageAsset (assets, "lu_bg_rundad_metalcomb.png");
    musicBoxOverlay.secondImage = loadImageAsset (assets, "lu_bg_logo_labels_tracks.png");
    musicBoxOverlay.composedIntoWindow = true;
    takeNoClicks (musicBoxOverlay);
    content->addAndMakeVisible (musicBoxOverlay);

    // Star pictures are "lu_star_1.png" up to lu_star_<starImageCount>.png, numbered from 1.
    for (int i = 0; i < StarCanvas::starImageCount; ++i)
        starCanvas.starImages[(size_t) i] = loadImageAsset (assets,
                                                            ("lu_star_" + juce::String (i + 1) + ".png").toRawUTF8());
    starCanvas.durations = audioProcessor.noteDurations.data();
    takeNoClicks (starCanvas);
    content->addAndMakeVisible (starCanvas);

    // Tooth pictures likewise run from "lu_spets_1.png" to lu_spets_<toothCount>.png.
    for (int i = 0; i < toothCount; ++i)
        musicBox.setToothImage (i, loadImageAsset (assets, ("lu_spets_" + juce::String (i + 1) + ".png").toRawUTF8()));
    musicBox.onToothStruck = [this] (int note, juce::Point<float> anchor) { playTooth (note, anchor); };
    content->addAndMakeVisible (musicBox);

    characterSwitch.setParameterIndex (PluginParameter::character);
    characterSwitch.setDelegate (this);
    characterSwitch.knobImage = {};
    // One picture per position of the character switch, in the order of characterPictures.
    for (size_t i = 0; i < std::size (characterPictures); ++i)
        characterSwitch.positionImages[i] = loadImageAsset (assets, characterPictures[i]);
    content->addAndMakeVisible (characterSwitch);

    roomSwitch.boxImages[0] = loadImageAsset (assets, "lu_btn_smallbox_active.png");
    roomSwitch.boxImages[1] = loadImageAsset (assets, "lu_btn_bigbox_active.png");
    roomSwitch.setParameterIndex (PluginParameter::room);
    roomSwitch.setDelegate (this);
    roomSwitch.setLitOpacity (roomLitOpacity());
    content->addAndMakeVisible (roomSwitch);

    roomSlider.capImage = loadImageAsset (assets, "lu_btn_level_fadercap.png");
    const std::pair<BVSlider*, int> faders[] = { { &roomSlider, PluginParameter::roomMix },
                                                 { &spaceSlider, PluginParameter::space },
                                                 { &dampSlider, PluginParameter::damping } };
    // All three faders are vertical; only the room fader gets a cap picture.
    for (const auto& [fader, index] : faders)
    {
        fader->horizontal = false;
        fader->setParameterIndex (index);
        fader->setDelegate (this);
        content->addAndMakeVisible (*fader);
    }

    volumeKnob.setParameterIndex (PluginParameter::volume);
    volumeKnob.setDelegate (this);
    volumeKnob.knobImage = {};
    content->addAndMakeVisible (volumeKnob);

    tooltip.fillColour = tooltipFill;
    tooltip.borderColour = tooltipBorder;
    takeNoClicks (tooltip);

    // Notes played while the window was closed are not shown.
    drainedNotes.reserve ((size_t) NoteDisplayQueue::capacity);
    audioProcessor.noteDisplayQueue.drain ([] (const juce::MidiMessage&) {});

    // Order as init requires: init, then the button, then onMinify, then applyStoredZoom.
    windowZoom.init (this, &audioProcessor.settings, &assets);
    content->addAndMakeVisible (windowZoom.zoomButton);
    windowZoom.onMinify = [this] (bool minified) { setMinified (minified); };
    windowZoom.applyStoredZoom();

    // Follows the tick init set from the settings; setSize in setMinified causes the first layout.
    setMinified (windowZoom.settingsList.isMinifyTicked());

    // Started last, so no tick runs before every member is set up.
    startTimer (timerIntervalMs);
}

LulloAudioProcessorEditor::~LulloAudioProcessorEditor()
{
    // The timer stops first, so no tick touches members during teardown.
    stopTimer();
    windowZoom.settingsList.hide();
    // Destroys the content component before the other members are destroyed.
    content.reset();
}

void LulloAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The comb and the stars repaint most of the window every tick while
    // notes ring. Everything under them that never moves is one opaque
    // picture at the screen's scale, so each repaint starts with one copy.
    const auto* rendered = background.getRenderedImage();
    // When the background has no rendered picture yet, an empty image is passed.
    stillLayers.paint (g, getWidth(), getHeight(), rendered != nullptr ? *rendered : juce::Image(),
                       [this] (juce::Graphics& keeper) { paintStillLayers (keeper); });
}

void LulloAudioProcessorEditor::paintStillLayers (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    background.drawRendered (g, getWidth(), getHeight());

    g.setColour (versionColour);
    g.setFont (EditorFonts::versionLabel());
    g.drawText ("v" JucePlugin_VersionString, juce::Rectangle<int> (getWidth() - 150, getHeight() - 30, 134, 30),
                juce::Justification::centredRight, true);

    // The two overlays lie above the window's own drawing, below the stars.
    for (auto* overlay : { static_cast<ImageOverlay*> (&brushOverlay), static_cast<ImageOverlay*> (&musicBoxOverlay) })
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (getLocalPoint (overlay, juce::Point<int>()));
        if (g.reduceClipRegion (overlay->getLocalBounds()))
            overlay->paintPicture (g);
    }
}

void LulloAudioProcessorEditor::resized()
{
    // Guards the calls made while content does not exist.
    if (content == nullptr)
        return;

    const int height = windowZoom.settingsList.isMinifyTicked() ? minifiedHeight : fullHeight;
    // The content is centred: with a window as wide as windowWidth its x is 0, and y is half the
    // height left over.
    content->setBounds ((getWidth() - windowWidth) / 2, (getHeight() - height) / 2, windowWidth, height);

    characterSwitch.setBounds (357, 11, 140, 116);
    roomSwitch.setBounds (510, 20, 97, 96);
    roomSlider.setBounds (608, 5, 50, 113);
    spaceSlider.setBounds (658, -6, 50, 124);
    dampSlider.setBounds (708, 5, 40, 113);
    volumeKnob.setBounds (748, 13, 113, 110);
    musicBox.setBounds (musicBoxX, musicBoxY, 828, 230);
    musicBoxOverlay.setBounds (0, 0, 880, 210);
    brushOverlay.setBounds (0, 0, getWidth(), getHeight());
    // The star layer starts 17 pixels down and fills the rest of the content height.
    starCanvas.setBounds (0, starCanvasTop, windowWidth, (int) ((float) height - (float) starCanvasTop));
    starCanvas.anchorOffsetX = musicBoxX;
    windowZoom.zoomButton.setBounds (23, 8, 18, 18);
    // The list is as tall as its items plus its frame on two sides: with the seven items init
    // adds, 26 pixel rows and frame 0, that is 182 pixels.
    windowZoom.settingsList.setBounds (BVWindowZoom::listX, BVWindowZoom::listY, BVWindowZoom::listWidth,
                                       windowZoom.settingsList.getNumItems() * (int) windowZoom.settingsList.itemHeight
                                           + 2 * (int) windowZoom.settingsList.frameSize);

    // The background is rendered again for the new content size before the repaint.
    background.render (*content, (float) content->getWidth(), (float) content->getHeight());
    repaint();
}

void LulloAudioProcessorEditor::timerCallback()
{
    syncControls (*this);

    const float lit = roomLitOpacity();
    // Set only when it changed, since it moves with the room mix value.
    if (lit != roomSwitch.getLitOpacity())
        roomSwitch.setLitOpacity (lit);

    showNotes();

    // Stars move only while their canvas is visible and attached; in the minified view it is
    // detached.
    if (starCanvas.isVisible() && starCanvas.getParentComponent() != nullptr)
        starCanvas.advanceStars();
    musicBox.advanceAnimation();
}

void LulloAudioProcessorEditor::syncControls (juce::Component& parent)
{
    // Host automation and restored states reach the controls here.
    for (auto* child : parent.getChildren())
    {
        // A control with index -1 is not synced; the search goes on into its children instead, as
        // it does for any other component.
        if (auto* control = dynamic_cast<BVParameterComponent*> (child);
            control != nullptr && control->getParameterIndex() != -1)
            control->syncWithParameter (false);
        else
            syncControls (*child);
    }
}

void LulloAudioProcessorEditor::showNotes()
{
    // Messages beyond the reserved capacity are drained and dropped, so the vector never grows on
    // this path.
    drainedNotes.clear();
    audioProcessor.noteDisplayQueue.drain ([this] (const juce::MidiMessage& message) {
        if (drainedNotes.size() < drainedNotes.capacity())
            drainedNotes.push_back (message);
    });

    const bool rising = isEternal();
    for (const auto& message : drainedNotes)
    {
        if (message.isController())
        {
            // Controller 1 sets the twinkle from its value over 127: 64 gives about 0.50.
            if (message.getControllerNumber() == 1)
                starCanvas.setTwinkle ((float) message.getControllerValue() / 127.0f);
            continue;
        }

        const int note = message.getNoteNumber();
        // Notes outside lowestToothNote up to toothCount notes above it are skipped, as are
        // messages that are not note on or off.
        if (! (message.isNoteOnOrOff()) || note < lowestToothNote || note >= lowestToothNote + toothCount)
            continue;

        if (message.isNoteOn()) // velocity above 0
        {
            // The tooth index counts from the lowest tooth note, so that note strikes tooth 0.
            const int tooth = note - lowestToothNote;
            musicBox.strikeTooth (tooth);
            starCanvas.addStar (note, rising, message.getVelocity(), musicBox.getToothAnchor (tooth), dampingValue(),
                                starCanvas.getHeight());
        }
    }
}

void LulloAudioProcessorEditor::playTooth (int note, juce::Point<float> anchor)
{
    // Masked to 0..127 before reaching the processor: 130 becomes 2.
    audioProcessor.editorNotes.playNote (note & 0x7f);
    starCanvas.addStar (note, isEternal(), EditorNotes::clickVelocity, anchor, dampingValue(), starCanvas.getHeight());
}

void LulloAudioProcessorEditor::setMinified (bool minified)
{
    // Minifying detaches the star canvas from the content; leaving the minified view attaches it
    // again only if it has no parent.
    if (minified)
    {
        if (starCanvas.getParentComponent() == content.get())
            content->removeChildComponent (&starCanvas);
    }
    else if (starCanvas.getParentComponent() == nullptr)
    {
        starCanvas.setVisible (true);
        content->addAndMakeVisible (starCanvas);
    }
    // setSize lays the window out again through resized.
    setSize (windowWidth, minified ? minifiedHeight : fullHeight);
    repaint();
}

void LulloAudioProcessorEditor::parameterChanged (BVParameterComponent*, int parameterIndex, float value)
{
    // The new value goes to the host first; the tooltip then shows it as text.
    audioProcessor.parameter (parameterIndex).setValueNotifyingHost (value);
    tooltip.setText (parameterValueText (parameterIndex, value));
}

void LulloAudioProcessorEditor::gestureStarted (BVParameterComponent* source, int parameterIndex)
{
    // Counted per parameter so that overlapping gestures open one host gesture; only the first
    // begins it.
    if (openGestures[(size_t) parameterIndex]++ == 0)
        audioProcessor.parameter (parameterIndex).beginChangeGesture();
    // Only float parameters show a value tooltip.
    if (pluginParameterInfos[(size_t) parameterIndex].type != ParameterType::Float)
        return;
    tooltip.showFor (source, 80, 20, BVTooltip::below, juce::Justification::centred, 0.0f,
                     tooltipOffsetFor (parameterIndex));
    tooltip.setText (parameterValueText (parameterIndex, audioProcessor.normalisedValue (parameterIndex)));
}

void LulloAudioProcessorEditor::gestureEnded (BVParameterComponent*, int parameterIndex)
{
    auto& open = openGestures[(size_t) parameterIndex];
    // The host gesture ends when the count falls to zero; an end with no open gesture changes
    // nothing. The tooltip hides in either case.
    if (open > 0 && --open == 0)
        audioProcessor.parameter (parameterIndex).endChangeGesture();
    tooltip.hide();
}

float LulloAudioProcessorEditor::getDefaultValue (int parameterIndex)
{
    return pluginParameterInfos[(size_t) parameterIndex].normalisedDefault();
}

float LulloAudioProcessorEditor::getParameterValue (int parameterIndex)
{
    return audioProcessor.normalisedValue (parameterIndex);
}

float LulloAudioProcessorEditor::roomLitOpacity() const
{
    // Ranges from 0.2 at room mix 0 to 0.5 at room mix 1; 0.5 gives 0.35.
    return 0.2f + 0.3f * audioProcessor.normalisedValue (PluginParameter::roomMix);
}

// Character choice 0 makes the stars rise, both for played and for clicked notes.
bool LulloAudioProcessorEditor::isEternal() const { return audioProcessor.choiceIndex (PluginParameter::character) == 0; }

float LulloAudioProcessorEditor::dampingValue() const { return audioProcessor.normalisedValue (PluginParameter::damping); }
} // namespace lullora
