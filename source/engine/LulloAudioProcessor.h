#pragma once

#include "assets/BVGlobalSettings.h"
#include "assets/ProductFolders.h"
#include "effects/EditorNotes.h"
#include "effects/NoteDisplayQueue.h"
#include "effects/OutputStage.h"
#include "effects/RoomStage.h"
#include "effects/reverb/ReverbEngine.h"
#include "engine/LulloSynth.h"
#include "engine/ParameterInfo.h"
#include "engine/SampleInfos.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

namespace lullora
{
// The plug-in as the host sees it: buses, parameters, programs and state, and
// the owner of everything that makes the sound. A block runs: host MIDI to the
// display queue, editor notes merged in, the modulation wheel and Character and
// Damping handed to the voices, the voices, the room, the reverb, and the
// output stage with Space and Volume.
class LulloAudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numVoices = 66;
    static constexpr float maximumReverbRate = 96000.0f;
    static constexpr int initialReverbCapacity = 65536;

    LulloAudioProcessor();
    ~LulloAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Host parameter by index (Room, Room Mix, Space, Character, Volume, Damping).
    juce::RangedAudioParameter& parameter (int index) const noexcept { return *hostParameters[(size_t) index]; }
    float normalisedValue (int index) const noexcept { return hostParameters[(size_t) index]->getValue(); }
    int choiceIndex (int index) const noexcept;

    // Gives every voice the current Character and Damping; a note takes them
    // when it starts. Runs at the start of every block.
    void handOverToVoices();

    LulloSynth synthesiser;
    RoomStage room;
    NoteDisplayQueue noteDisplayQueue;
    std::array<float, numVoices> voiceSpread {};
    OutputStage output;
    EditorNotes editorNotes;
    reverb::ReverbEngine reverb;
    std::array<double, playableNoteCount> noteDurations {};
    // The per-user settings (the window's zoom and minified view); creating it
    // makes the per-user product folder.
    lullora::BVGlobalSettings settings { lullora::productName };

private:
    void reportRoomLatency();
    // The stages after the voices, on at most the prepared block size.
    void processEffects (juce::AudioBuffer<float>& buffer, int start, int numSamples);

    std::array<std::vector<float>, 2> reverbBuffers;
    int preparedBlockSize = 0;
    std::array<juce::RangedAudioParameter*, PluginParameter::count> hostParameters {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LulloAudioProcessor)
};
} // namespace lullora
