#pragma once

#include "effects/room/TailConvolver.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace lullora
{
// Places the dry music box in one of two recorded rooms: the block is convolved
// with the chosen impulse response and added to the dry signal with gain
// 6.981 x Room Mix.
//
// Each room's response is split in two. The framework's zero-latency
// convolution plays its head on the audio thread, partitioned by the host's
// block, and a worker convolves the long tail in large partitions, so small
// host blocks stay cheap and no block carries the whole room. Both rooms stay
// prepared, so a room switch allocates nothing.
class RoomStage
{
public:
    static constexpr float maximumGain = 6.981f;
    static constexpr double gainRampSeconds = 0.02;
    static constexpr int numRooms = 2;

    // Decodes and normalises both embedded responses and sets the mixing rule.
    RoomStage();

    // Not on the audio thread: brings both responses to the rate, splits them
    // for the block size and starts both rooms from silence.
    void prepare (const juce::dsp::ProcessSpec& spec);
    // Called after the voices are prepared, as the last room step of preparing.
    void setRampDuration();

    // Selects a room; a change cuts the old room's tail and starts the new one
    // from silence. Returns true when the room changed.
    bool selectRoom (int room);
    void setMix (float normalisedRoomMix) noexcept;
    // An offline render waits for the room's tail, so it is the same every run.
    void setOffline (bool offline) noexcept;
    void process (juce::dsp::AudioBlock<float> block) noexcept;

    int latencyOf (int room) const noexcept;
    int selectedRoom() const noexcept { return currentRoom; }
    // Samples of the room's response at the prepared rate, head and tail.
    int responseLength (int room) const noexcept { return preparedLengths[(size_t) room]; }

    // The heads, on the audio thread.
    std::array<juce::dsp::Convolution, numRooms> roomConvolutions;
    // The tails, on their workers.
    std::array<lullora::TailConvolver, numRooms> roomTails;
    int currentRoom = -1;
    juce::dsp::DryWetMixer<float> roomDryWet;
    juce::dsp::Gain<float> roomGain;

private:
    void processPart (juce::dsp::AudioBlock<float> block) noexcept;

    std::array<juce::AudioBuffer<float>, numRooms> recorded;
    std::array<double, numRooms> recordedRates { 44100.0, 44100.0 };
    std::array<int, numRooms> preparedLengths {};
    // The dry block, kept for the tail while the head overwrites it.
    juce::AudioBuffer<float> dryCopy;
};
} // namespace lullora
