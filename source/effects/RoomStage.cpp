#include "effects/RoomStage.h"

#include "engine/SampleInfos.h"
#include "resources/EmbeddedResources.h"

RoomStage::RoomStage()
{
    roomDryWet.setMixingRule (juce::dsp::DryWetMixingRule::balanced);
    roomDryWet.setWetMixProportion (0.5f);

    for (size_t i = 0; i < roomConvolutions.size(); ++i)
    {
        const auto response = getNamedResource (roomInfos[i].resourceName);
        if (response.exists())
            roomConvolutions[i].loadImpulseResponse (response.data, response.size, juce::dsp::Convolution::Stereo::yes,
                                                     juce::dsp::Convolution::Trim::no, 0,
                                                     juce::dsp::Convolution::Normalise::yes);
    }
}

void RoomStage::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto& convolution : roomConvolutions)
    {
        convolution.prepare (spec);
        convolution.reset();
    }
}

void RoomStage::setRampDuration()
{
    roomGain.setRampDurationSeconds (gainRampSeconds);
}

bool RoomStage::selectRoom (int room)
{
    room = juce::jlimit (0, numRooms - 1, room);
    if (room == currentRoom)
        return false;
    currentRoom = room;
    roomConvolutions[(size_t) room].reset();
    return true;
}

void RoomStage::setMix (float normalisedRoomMix) noexcept
{
    roomGain.setGainLinear (maximumGain * normalisedRoomMix);
}

void RoomStage::process (juce::dsp::AudioBlock<float> block) noexcept
{
    roomDryWet.pushDrySamples (block);
    juce::dsp::ProcessContextReplacing<float> context (block);
    roomConvolutions[(size_t) currentRoom].process (context);
    roomGain.process (context);
    roomDryWet.mixWetSamples (block);
}

int RoomStage::latencyOf (int room) const noexcept
{
    return roomConvolutions[(size_t) juce::jlimit (0, numRooms - 1, room)].getLatency();
}
