#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

// Places the dry music box in one of two recorded rooms: the block is convolved
// with the chosen impulse response and added to the dry signal with gain
// 6.981 x Room Mix.
class RoomStage
{
public:
    static constexpr float maximumGain = 6.981f;
    static constexpr double gainRampSeconds = 0.02;
    static constexpr int numRooms = 2;

    // Loads both embedded responses (asynchronously, on the convolution's own
    // loader thread) and sets the mixing rule.
    RoomStage();

    void prepare (const juce::dsp::ProcessSpec& spec);
    // Called after the voices are prepared, as the last room step of preparing.
    void setRampDuration();

    // Selects a room; a change cuts the old room's tail and starts the new one
    // from silence. Returns true when the room changed.
    bool selectRoom (int room);
    void setMix (float normalisedRoomMix) noexcept;
    void process (juce::dsp::AudioBlock<float> block) noexcept;

    int latencyOf (int room) const noexcept;
    int selectedRoom() const noexcept { return currentRoom; }

    std::array<juce::dsp::Convolution, numRooms> roomConvolutions;
    int currentRoom = -1;
    juce::dsp::DryWetMixer<float> roomDryWet;
    juce::dsp::Gain<float> roomGain;
};
