#include "effects/RoomStage.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr double rate = 44100.0;
constexpr int block = 512;

// A room stage prepared at 44.1 kHz whose responses have been installed: the
// loader thread prepares them in the background and the audio thread swaps
// them in at a later block.
struct PreparedRoom
{
    explicit PreparedRoom (int room = 0, int channels = 2)
    {
        const juce::dsp::ProcessSpec spec { rate, (juce::uint32) block, 2 };
        stage.prepare (spec);
        stage.roomDryWet.prepare (spec);
        stage.roomGain.prepare (spec);
        stage.setRampDuration();
        stage.selectRoom (room);
        stage.setMix (1.0f);
        stage.roomGain.reset();
        juce::AudioBuffer<float> probe (channels, block);
        for (int attempt = 0; attempt < 400; ++attempt)
        {
            probe.clear();
            probe.setSample (0, 0, 1.0f);
            stage.process (juce::dsp::AudioBlock<float> (probe));
            if (probe.getMagnitude (0, 1, block - 1) > 0.0f)
                break;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        stage.selectRoom (1 - room);
        stage.selectRoom (room); // starts the chosen room from silence again
    }

    // Processes input in blocks; returns the output.
    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input)
    {
        juce::AudioBuffer<float> out (input);
        for (int start = 0; start < out.getNumSamples(); start += block)
        {
            const int n = std::min (block, out.getNumSamples() - start);
            stage.process (juce::dsp::AudioBlock<float> (out).getSubBlock ((size_t) start, (size_t) n));
        }
        return out;
    }

    RoomStage stage;
};

juce::AudioBuffer<float> impulse (int channels, int length)
{
    juce::AudioBuffer<float> buffer (channels, length);
    buffer.clear();
    for (int c = 0; c < channels; ++c)
        buffer.setSample (c, 0, 1.0f);
    return buffer;
}

juce::AudioBuffer<float> noise (int channels, int length)
{
    juce::Random random (42);
    juce::AudioBuffer<float> buffer (channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);
    return buffer;
}
} // namespace

TEST (RoomStage, ZeroMixPassesTheDrySignalBitForBit)
{
    PreparedRoom room;
    room.stage.setMix (0.0f);
    room.stage.roomGain.reset();
    const auto input = noise (2, 8 * block);
    const auto out = room.run (input);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (out.getSample (c, i), input.getSample (c, i)) << c << ":" << i;
}

TEST (RoomStage, FullMixAddsTheNormalisedResponseTimes6981)
{
    for (int room : { 0, 1 })
    {
        SCOPED_TRACE (room == 0 ? "Small" : "Large");
        PreparedRoom stage (room);
        const int length = (int) (2.5 * rate);
        auto out = stage.run (impulse (2, length));
        // Take the dry impulse away; what is left is 6.981 x the response, whose
        // louder channel the convolution normalises to an energy of 0.125^2.
        double loudest = 0.0;
        for (int c = 0; c < 2; ++c)
        {
            double energy = 0.0;
            for (int i = 0; i < length; ++i)
            {
                const double wet = (out.getSample (c, i) - (i == 0 ? 1.0 : 0.0)) / 6.981;
                energy += wet * wet;
            }
            loudest = std::max (loudest, energy);
        }
        EXPECT_NEAR (std::sqrt (loudest), 0.125, 0.125 * 0.01);
    }
}

TEST (RoomStage, MixChangeReachesFullLevelAfter882Samples)
{
    PreparedRoom reference, changed;
    changed.stage.setMix (0.0f);
    changed.stage.roomGain.reset();
    changed.stage.setMix (1.0f); // ramps over 0.02 s
    const auto input = noise (1, 4 * block);
    const auto full = reference.run (input);
    const auto ramped = changed.run (input);
    for (int i : { 100, 441, 800, 881 })
    {
        const float expected = (full.getSample (0, i) - input.getSample (0, i)) * (float) (i + 1) / 882.0f;
        EXPECT_NEAR (ramped.getSample (0, i) - input.getSample (0, i), expected, 1.0e-4f) << i;
    }
    for (int i = 882; i < input.getNumSamples(); ++i)
        ASSERT_NEAR (ramped.getSample (0, i), full.getSample (0, i), 1.0e-6f) << i;
}

TEST (RoomStage, SwitchingRoomsCutsTheTailAndStartsFromSilence)
{
    PreparedRoom room (0);
    auto ringing = impulse (2, block);
    room.stage.process (juce::dsp::AudioBlock<float> (ringing));
    ASSERT_TRUE (room.stage.selectRoom (1));
    EXPECT_FALSE (room.stage.selectRoom (1)) << "selecting the same room again changes nothing";
    juce::AudioBuffer<float> silence (2, block);
    silence.clear();
    room.stage.process (juce::dsp::AudioBlock<float> (silence));
    EXPECT_EQ (silence.getMagnitude (0, block), 0.0f);
}

TEST (RoomStage, MonoRunsTheLeftChannelOfTheRoom)
{
    PreparedRoom stereo (1, 2), mono (1, 1);
    auto input = noise (2, 6 * block);
    const auto stereoOut = stereo.run (input);
    juce::AudioBuffer<float> monoIn (1, input.getNumSamples());
    monoIn.copyFrom (0, 0, input, 0, 0, input.getNumSamples());
    const auto monoOut = mono.run (monoIn);
    for (int i = 0; i < monoIn.getNumSamples(); ++i)
        ASSERT_NEAR (monoOut.getSample (0, i), stereoOut.getSample (0, i), 1.0e-5f) << i;
}
