/*
 * Runs the room effect. The constructor decodes both rooms. prepare resamples each response and
 * splits it into a head for the framework convolution and a tail for the tail convolver. process
 * then sends each block through head, tail, gain and dry/wet mix in that order. process needs
 * prepare to have sized the dry copy, and a room chosen by selectRoom, since currentRoom starts at
 * -1.
 */
#include "effects/RoomStage.h"

#include "effects/RoomResponse.h"
#include "effects/room/RoomPartition.h"
#include "engine/SampleInfos.h"

namespace lullora
{
RoomStage::RoomStage()
{
    // With the balanced rule at 0.5, the dry and wet gains are both 1, so the scaled room is added
    // to the full dry signal.
    roomDryWet.setMixingRule (juce::dsp::DryWetMixingRule::balanced);
    roomDryWet.setWetMixProportion (0.5f);

    // Each room keeps its own recorded rate; a missing response stays empty and keeps the default
    // of 44100.
    for (size_t i = 0; i < recorded.size(); ++i)
        recorded[i] = lullora::RoomResponse::load (roomInfos[i].resourceName, recordedRates[i]);
    // The tail's worker flushes denormals as the audio thread does.
    for (auto& tail : roomTails)
        tail.setWorkerStart ([] { juce::FloatVectorOperations::disableDenormalisedNumberSupport(); });
}

void RoomStage::prepare (const juce::dsp::ProcessSpec& spec)
{
    // A zero maximum block size counts as 1, so neither the partition nor the dry copy gets zero
    // length.
    const int maxBlock = std::max (1, (int) spec.maximumBlockSize);
    for (size_t i = 0; i < roomConvolutions.size(); ++i)
    {
        auto response = lullora::RoomResponse::atRate (recorded[i], recordedRates[i], spec.sampleRate);
        const int length = response.getNumSamples();
        preparedLengths[i] = length;
        const int partition = lullora::RoomPartition::partitionFor (length, maxBlock);

        roomTails[i].prepare (response.getArrayOfReadPointers(), length, partition);
        // An empty response loads nothing here; its convolution is still prepared and reset below.
        if (length > 0)
        {
            // Without a tail the head is the whole response; otherwise the head stops at the
            // tail's offset.
            const int headLength = roomTails[i].hasTail() ? roomTails[i].offset() : length;
            juce::AudioBuffer<float> head (response.getNumChannels(), headLength);
            for (int c = 0; c < head.getNumChannels(); ++c)
                head.copyFrom (c, 0, response, c, 0, headLength);
            // Already at the playback rate and normalised: loaded as it is.
            roomConvolutions[i].loadImpulseResponse (std::move (head), spec.sampleRate, juce::dsp::Convolution::Stereo::yes,
                                                     juce::dsp::Convolution::Trim::no,
                                                     juce::dsp::Convolution::Normalise::no);
        }
        // Preparing installs the head just loaded before it returns.
        roomConvolutions[i].prepare (spec);
        // Clears the convolution's state so the room starts from silence.
        roomConvolutions[i].reset();
    }
    // The dry copy's length sets the largest part that process hands on at once.
    dryCopy.setSize (2, maxBlock);
}

void RoomStage::setRampDuration() { roomGain.setRampDurationSeconds (gainRampSeconds); }

bool RoomStage::selectRoom (int room)
{
    // Out-of-range rooms are clamped: -3 selects room 0 and 5 selects room 1.
    room = juce::jlimit (0, numRooms - 1, room);
    if (room == currentRoom)
        return false;
    currentRoom = room;
    // Only the newly chosen room is reset, which drops whatever it held from earlier use so it
    // starts silent.
    roomConvolutions[(size_t) room].reset();
    roomTails[(size_t) room].reset();
    return true;
}

// A mix of 0.5 gives a gain of 3.4905. Once setRampDuration has run, changes glide over 0.02 s.
void RoomStage::setMix (float normalisedRoomMix) noexcept { roomGain.setGainLinear (maximumGain * normalisedRoomMix); }

void RoomStage::setOffline (bool offline) noexcept
{
    for (auto& tail : roomTails)
        tail.setOffline (offline);
}

void RoomStage::process (juce::dsp::AudioBlock<float> block) noexcept
{
    // Longer blocks than prepared for go through in parts that fit.
    const auto part = (size_t) std::max (1, dryCopy.getNumSamples());
    // For example, a dry copy of 512 samples and a block of 1200 give parts of 512, 512 and 176.
    for (size_t start = 0; start < block.getNumSamples(); start += part)
        processPart (block.getSubBlock (start, std::min (part, block.getNumSamples() - start)));
}

void RoomStage::processPart (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto room = (size_t) currentRoom;
    const int n = (int) block.getNumSamples();
    // The tail sees at most as many channels as the dry copy holds, which is two.
    const int channels = std::min ((int) block.getNumChannels(), dryCopy.getNumChannels());

    // The dry signal goes to the mixer before the head convolution overwrites the block.
    roomDryWet.pushDrySamples (block);
    const float* dry[2] {};
    float* wet[2] {};
    for (int c = 0; c < channels; ++c)
    {
        // The tail reads the dry input from this copy, because the head writes its wet result into
        // the block in place.
        dryCopy.copyFrom (c, 0, block.getChannelPointer ((size_t) c), n);
        dry[c] = dryCopy.getReadPointer (c);
        wet[c] = block.getChannelPointer ((size_t) c);
    }

    juce::dsp::ProcessContextReplacing<float> context (block);
    roomConvolutions[room].process (context);
    // The tail works after the head on the same wet channels and before the gain, so Room Mix
    // scales head and tail alike.
    roomTails[room].process (dry, wet, channels, n);
    roomGain.process (context);
    roomDryWet.mixWetSamples (block);
}

int RoomStage::latencyOf (int room) const noexcept
{
    // The latency reported is the head convolution's; out-of-range rooms are clamped as in
    // selectRoom.
    return roomConvolutions[(size_t) juce::jlimit (0, numRooms - 1, room)].getLatency();
}
} // namespace lullora
