/*
 * Tests a room convolution stage against fixed expectations. A Room Mix of 0 leaves the input
 * untouched, and a full mix adds a response of known level. Mix changes ramp linearly, switching
 * rooms silences the old tail, and mono follows the left channel. The output also matches a
 * whole-response framework convolution however the blocks are cut. PreparedRoom sets the stage up
 * and feeds it buffers in chosen block sizes, impulse and noise supply repeatable inputs, and
 * roomAsItWas builds the reference wet signal.
 */
#include "effects/RoomStage.h"
#include "engine/SampleInfos.h"
#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <vector>

namespace lullora
{
namespace
{
constexpr double rate = 44100.0;
constexpr int block = 512;

// A room stage prepared as the processor prepares it, at 44.1 kHz unless
// said otherwise, with Room Mix 1 already reached. It renders offline, so
// the tail's worker is always in time and every run gives the same samples.
struct PreparedRoom
{
    explicit PreparedRoom (int room = 0, int maxBlock = block, double sampleRate = rate)
    {
        // Two channels and the largest block the stage will be handed; run never passes a longer
        // block, which is why the block-size test prepares with the largest of its cut sizes.
        const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maxBlock, 2 };
        stage.prepare (spec);
        stage.roomDryWet.prepare (spec);
        stage.roomGain.prepare (spec);
        // setRampDuration follows prepare. At 44.1 kHz the mix ramp lasts 0.02 s, which is 882
        // samples, and the ramp test relies on that length.
        stage.setRampDuration();
        stage.setOffline (true);
        stage.selectRoom (room);
        stage.setMix (1.0f);
        // Resetting the gain after setMix jumps it to the new target, so tests start at full mix
        // instead of ramping up to it.
        stage.roomGain.reset();
    }

    // Processes input in blocks of the given sizes, taken in turn; returns the output.
    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input, const std::vector<int>& sizes = { block })
    {
        // The stage processes in place, so the input is copied and the copy is overwritten block
        // by block; the result holds the dry signal plus the wet room.
        juce::AudioBuffer<float> out (input);
        size_t next = 0;
        for (int start = 0; start < out.getNumSamples();)
        {
            // Sizes cycle: with {1, 700, 17} the blocks are 1, 700, 17, 1, 700, and so on. The
            // last block is trimmed to what remains of the buffer.
            const int n = std::min (sizes[next++ % sizes.size()], out.getNumSamples() - start);
            stage.process (juce::dsp::AudioBlock<float> (out).getSubBlock ((size_t) start, (size_t) n));
            start += n;
        }
        return out;
    }

    RoomStage stage;
};

// The room as it used to be built: the framework's convolution with the whole
// response, loaded and normalised by the framework, one partition per block.
juce::AudioBuffer<float> roomAsItWas (int room, const juce::AudioBuffer<float>& input)
{
    juce::dsp::Convolution convolution;
    // Loads the response named for that room index from the embedded resources; only indices 0 and
    // 1 are used here.
    const auto response = getNamedResource (roomInfos[(size_t) room].resourceName);
    convolution.loadImpulseResponse (response.data, response.size, juce::dsp::Convolution::Stereo::yes,
                                     juce::dsp::Convolution::Trim::no, 0, juce::dsp::Convolution::Normalise::yes);
    convolution.prepare ({ rate, (juce::uint32) block, 2 }); // installs the response just loaded
    juce::AudioBuffer<float> wet (input);
    // Fixed 512-sample blocks, the last one shorter when the length is not a multiple of 512.
    for (int start = 0; start < wet.getNumSamples(); start += block)
    {
        auto part = juce::dsp::AudioBlock<float> (wet).getSubBlock ((size_t) start,
                                                                    (size_t) std::min (block, wet.getNumSamples() - start));
        convolution.process (juce::dsp::ProcessContextReplacing<float> (part));
    }
    return wet;
}

// A unit impulse at sample 0 on each channel, so the wet output is the response itself.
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
    // With the fixed seed 42, every call returns the same samples, so two stages given noise get
    // identical input.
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
    // setMix(0) followed by reset leaves no ramp from the constructor's full mix, which lets the
    // test demand exact equality instead of a tolerance.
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
        // 2.5 s at 44.1 kHz is 110250 samples.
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
                // Only sample 0 carries the dry impulse, so subtracting 1 there leaves the wet
                // part. Dividing by 6.981 brings it back to the response's own scale.
                const double wet = (out.getSample (c, i) - (i == 0 ? 1.0 : 0.0)) / 6.981;
                energy += wet * wet;
            }
            loudest = std::max (loudest, energy);
        }
        // The root of the louder channel's energy must lie within 1 % of 0.125, that is between
        // 0.12375 and 0.12625.
        EXPECT_NEAR (std::sqrt (loudest), 0.125, 0.125 * 0.01);
    }
}

TEST (RoomStage, MixChangeReachesFullLevelAfter882Samples)
{
    PreparedRoom reference, changed;
    changed.stage.setMix (0.0f);
    changed.stage.roomGain.reset();
    // Without a reset, the gain moves from 0 toward 1 over 882 samples.
    changed.stage.setMix (1.0f); // ramps over 0.02 s
    const auto input = noise (1, 4 * block);
    const auto full = reference.run (input);
    const auto ramped = changed.run (input);
    for (int i : { 100, 441, 800, 881 })
    {
        // The ramp is linear and reaches its target on sample 881. At i = 441 the wet part is
        // 442/882, about 0.501 of the full-mix wet part.
        const float expected = (full.getSample (0, i) - input.getSample (0, i)) * (float) (i + 1) / 882.0f;
        EXPECT_NEAR (ramped.getSample (0, i) - input.getSample (0, i), expected, 1.0e-4f) << i;
    }
    // From sample 882 on the ramp has ended, and both stages must agree to 1e-6.
    for (int i = 882; i < input.getNumSamples(); ++i)
        ASSERT_NEAR (ramped.getSample (0, i), full.getSample (0, i), 1.0e-6f) << i;
}

TEST (RoomStage, SwitchingRoomsCutsTheTailAndStartsFromSilence)
{
    PreparedRoom room (0);
    auto ringing = impulse (2, block);
    // An impulse excites the small room, so a tail is pending when the room is switched.
    room.stage.process (juce::dsp::AudioBlock<float> (ringing));
    // selectRoom reports whether the room changed: true for 0 to 1, false for selecting 1 again.
    ASSERT_TRUE (room.stage.selectRoom (1));
    EXPECT_FALSE (room.stage.selectRoom (1)) << "selecting the same room again changes nothing";
    juce::AudioBuffer<float> silence (2, block);
    silence.clear();
    room.stage.process (juce::dsp::AudioBlock<float> (silence));
    // Silent input after the switch must give exactly zero output, so nothing of the previous
    // room's tail is carried over.
    EXPECT_EQ (silence.getMagnitude (0, block), 0.0f);
}

TEST (RoomStage, MonoRunsTheLeftChannelOfTheRoom)
{
    PreparedRoom stereo (1), mono (1);
    auto input = noise (2, 6 * block);
    const auto stereoOut = stereo.run (input);
    juce::AudioBuffer<float> monoIn (1, input.getNumSamples());
    // Only channel 0 of the stereo noise is copied, so the mono input equals the stereo input's
    // left channel.
    monoIn.copyFrom (0, 0, input, 0, 0, input.getNumSamples());
    const auto monoOut = mono.run (monoIn);
    for (int i = 0; i < monoIn.getNumSamples(); ++i)
        ASSERT_NEAR (monoOut.getSample (0, i), stereoOut.getSample (0, i), 1.0e-5f) << i;
}

TEST (RoomStage, MatchesTheRoomAsItWasInEveryBlockSize)
{
    // The head and the tail together are the whole response: the room heard
    // at 44.1 kHz is the room as it was, however the host cuts its blocks.
    const std::pair<const char*, std::vector<int>> cuts[] = {
        { "1", { 1 } },     { "17", { 17 } },     { "64", { 64 } },
        { "512", { 512 } }, { "4096", { 4096 } }, { "varying", { 1, 700, 17, 4096, 64, 3, 2048, 511, 128, 1000 } },
    };
    for (int room : { 0, 1 })
        for (const auto& [name, input] :
             { std::pair { "impulse", impulse (2, (int) (2.5 * rate)) }, std::pair { "noise", noise (2, (int) rate) } })
        {
            // The reference is computed once per room and input and shared by every cut pattern.
            const auto expected = roomAsItWas (room, input);
            for (const auto& [cut, sizes] : cuts)
            {
                SCOPED_TRACE (std::string (room == 0 ? "Small, " : "Large, ") + name + ", blocks of " + cut);
                // Each cut pattern gets a fresh stage prepared for its largest block, which is
                // 4096 for the varying pattern.
                PreparedRoom stage (room, *std::max_element (sizes.begin(), sizes.end()));
                const auto out = stage.run (input, sizes);
                double signal = 0.0, error = 0.0;
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < input.getNumSamples(); ++i)
                    {
                        // Removes the dry signal and divides by maximumGain, so the wet part is
                        // compared on the reference's scale.
                        const double wet = (out.getSample (c, i) - input.getSample (c, i)) / RoomStage::maximumGain;
                        signal += (double) expected.getSample (c, i) * expected.getSample (c, i);
                        error += (wet - expected.getSample (c, i)) * (wet - expected.getSample (c, i));
                    }
                // The error energy must lie more than 90 dB below the reference energy, a ratio
                // under 1e-9.
                EXPECT_LT (10.0 * std::log10 (error / signal), -90.0);
            }
        }
}
} // namespace lullora
