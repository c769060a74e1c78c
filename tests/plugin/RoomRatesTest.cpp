// The room through the whole block processing: which response each Room
// choice plays, a switch while a note rings, the latency the host sees, and
// the room's level at every host rate, and the reverb's decay below 44.1 kHz.

#include "AudioAnalysis.h"
#include "engine/LulloAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace lullora
{
namespace
{
// The processor rendering offline (so the room's tail is always in time)
// with Space 0, at a rate and block size.
struct Player
{
    Player (double sampleRate, int blockSize, int room, float roomMix, float damping = 0.0f)
        : rate (sampleRate), block (blockSize)
    {
        processor.setNonRealtime (true);
        processor.prepareToPlay (rate, block);
        set (PluginParameter::room, (float) room);
        set (PluginParameter::roomMix, roomMix);
        set (PluginParameter::damping, damping);
        buffer.setSize (2, block);
        // Past the room gain's glide from its starting value.
        for (int i = 0; i < (int) (0.05 * rate) / block + 1; ++i)
            processBlock ({});
    }

    void set (int index, float value) { processor.parameter (index).setValueNotifyingHost (value); }

    void processBlock (const std::vector<int>& notes)
    {
        midi.clear();
        for (int note : notes)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        processor.processBlock (buffer, midi);
    }

    // Plays the notes together and renders the given length; left channel.
    std::vector<float> render (const std::vector<int>& notes, double seconds)
    {
        std::vector<float> out;
        for (int b = 0; out.size() < (size_t) (seconds * rate); ++b)
        {
            processBlock (b == 0 ? notes : std::vector<int> {});
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
        }
        out.resize ((size_t) (seconds * rate));
        return out;
    }

    double rate;
    int block;
    LulloAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

// What the room adds: the render with the given Room Mix less the dry render.
std::vector<float> roomPart (double rate, int block, int room, float roomMix, const std::vector<int>& notes, double seconds,
                             float damping = 0.0f)
{
    Player dry (rate, block, room, 0.0f, damping), wet (rate, block, room, roomMix, damping);
    auto a = dry.render (notes, seconds);
    const auto b = wet.render (notes, seconds);
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = b[i] - a[i];
    return a;
}

double rmsOver (const std::vector<float>& x, double rate, double from, double to)
{
    const auto first = (int) (from * rate);
    return AudioAnalysis::rms (x.data() + first, (int) (to * rate) - first);
}

// The reverb's part of the output (Space 1 less Space 0) after one short note,
// and how long it takes to fall from 5 to 35 dB below its start: measured on
// the energy still to come at each instant (the backward integral of the
// squared signal), through a line fitted between those levels. A single
// note's reverb beats by 10 dB and more from one 10 ms frame to the next, so
// the first frame to fall below a level depends on which dip gets there first
// and swings by a third between rates; the integral falls smoothly. The render
// runs long enough for the integral's end, where it plunges, to lie well past
// the 35 dB point.
double reverbDecaySeconds (double rate)
{
    std::vector<float> parts[2];
    for (int space = 0; space < 2; ++space)
    {
        Player player (rate, 256, 0, 0.0f, 1.0f);
        player.set (PluginParameter::space, (float) space);
        player.processBlock ({}); // past the Space glide
        parts[space] = player.render ({ 74 }, 10.0);
    }
    std::vector<double> energyAfter (parts[0].size() + 1, 0.0);
    for (size_t i = parts[0].size(); i-- > 0;)
    {
        const double reverb = (double) parts[1][i] - (double) parts[0][i];
        energyAfter[i] = energyAfter[i + 1] + reverb * reverb;
    }

    double sumT = 0.0, sumD = 0.0, sumTT = 0.0, sumTD = 0.0;
    int count = 0;
    for (size_t i = 0; i < parts[0].size(); i += (size_t) (0.001 * rate))
    {
        const double dB = 10.0 * std::log10 (energyAfter[i] / energyAfter[0]);
        if (dB > -5.0 || dB < -35.0)
            continue;
        const double t = (double) i / rate;
        sumT += t;
        sumD += dB;
        sumTT += t * t;
        sumTD += t * dB;
        ++count;
    }
    EXPECT_GT (count, 1000) << rate << " Hz";
    const double dBPerSecond = (count * sumTD - sumT * sumD) / (count * sumTT - sumT * sumT);
    return -30.0 / dBPerSecond;
}
} // namespace

TEST (RoomRates, SmallIsTheShortRoomAndLargeTheLongOne)
{
    // A short, fully damped note: what the room adds a second later is the
    // room's own decay, far stronger in the long room.
    const std::vector<int> note { 84 };
    const auto small = roomPart (44100.0, 512, 0, 1.0f, note, 2.0, 1.0f);
    const auto large = roomPart (44100.0, 512, 1, 1.0f, note, 2.0, 1.0f);
    const double early = rmsOver (small, 44100.0, 0.0, 0.3) / rmsOver (large, 44100.0, 0.0, 0.3);
    const double late = rmsOver (small, 44100.0, 1.0, 1.5) / rmsOver (large, 44100.0, 1.0, 1.5);
    EXPECT_LT (late, 0.1 * early) << "early ratio " << early << ", late ratio " << late;
}

TEST (RoomRates, ASwitchWhileANoteRingsCutsTheOldRoomAndStartsTheNewOneFromSilence)
{
    // Large, then Small, then Large again while the notes ring: the Large
    // room heard after the last switch knows nothing of the Small room nor of
    // what it heard itself before.
    constexpr double rate = 44100.0;
    constexpr int block = 256, toSmall = 30, switchBlock = 60, blocksAfter = 60;
    Player dry (rate, block, 1, 0.0f), switched (rate, block, 1, 1.0f);
    std::vector<float> drySignal, roomAfter;
    for (int b = 0; b < switchBlock + blocksAfter; ++b)
    {
        if (b == toSmall || b == switchBlock)
            switched.set (PluginParameter::room, b == toSmall ? 0.0f : 1.0f);
        const auto notes = b == 0 ? std::vector<int> { 62, 74 } : std::vector<int> {};
        dry.processBlock (notes);
        switched.processBlock (notes);
        for (int i = 0; i < block && b >= switchBlock; ++i)
        {
            drySignal.push_back (dry.buffer.getSample (0, i));
            roomAfter.push_back (switched.buffer.getSample (0, i) - dry.buffer.getSample (0, i));
        }
    }

    // The Large room heard from the switch on is the Large room's answer to
    // the dry sound from the switch on alone: nothing of the Small room, and
    // nothing the Large room would have made of the sound before the switch.
    RoomStage alone;
    const juce::dsp::ProcessSpec spec { rate, (juce::uint32) block, 2 };
    alone.prepare (spec);
    alone.roomDryWet.prepare (spec);
    alone.roomGain.prepare (spec);
    alone.setOffline (true);
    alone.selectRoom (1);
    alone.setMix (1.0f);
    alone.roomGain.reset();
    juce::AudioBuffer<float> expected (2, (int) drySignal.size());
    for (int c = 0; c < 2; ++c) // the output stage's 0.7 x Volume 1 undone
        for (size_t i = 0; i < drySignal.size(); ++i)
            expected.setSample (c, (int) i, drySignal[i] / 0.7f);
    for (int start = 0; start < expected.getNumSamples(); start += block)
        alone.process (juce::dsp::AudioBlock<float> (expected).getSubBlock ((size_t) start, (size_t) block));

    double signal = 0.0, error = 0.0;
    for (size_t i = 0; i < roomAfter.size(); ++i)
    {
        const double want = 0.7 * (expected.getSample (0, (int) i) - drySignal[i] / 0.7);
        signal += want * want;
        error += (roomAfter[i] - want) * (roomAfter[i] - want);
    }
    EXPECT_LT (10.0 * std::log10 (error / signal), -80.0);
}

TEST (RoomRates, TheHostSeesNoLatencyAtAnyRateOrBlockSize)
{
    LulloAudioProcessor processor;
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int block : { 1, 32, 64, 512, 4096 })
            for (int room : { 0, 1 })
            {
                processor.parameter (PluginParameter::room).setValueNotifyingHost ((float) room);
                processor.prepareToPlay (rate, block);
                juce::AudioBuffer<float> buffer (2, block);
                juce::MidiBuffer midi;
                processor.processBlock (buffer, midi);
                EXPECT_EQ (processor.getLatencySamples(), 0) << rate << " Hz, " << block << ", room " << room;
            }
}

TEST (RoomRates, TheRoomKeepsItsLevelAtEveryRate)
{
    // A three-note chord in the Large room at full Room Mix: the room's part
    // of the output has the level it has at 44.1 kHz.
    const std::vector<int> chord { 62, 66, 69 };
    const auto levelAt = [&] (double rate) {
        return AudioAnalysis::rms (roomPart (rate, 512, 1, 1.0f, chord, 3.0).data(), (int) (3.0 * rate));
    };
    const double reference = levelAt (44100.0);
    for (double rate : { 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
        EXPECT_NEAR (20.0 * std::log10 (levelAt (rate) / reference), 0.0, 0.5) << rate << " Hz";
}

TEST (RoomRates, TheReverbDecaysAlikeAtRatesBelow44k)
{
    // Below 44.1 kHz the reverb runs at the host's own rate, so its tail
    // lasts as long in seconds as at 44.1 kHz.
    const double reference = reverbDecaySeconds (44100.0);
    ASSERT_GT (reference, 1.0);
    for (double rate : { 22050.0, 24000.0, 28000.0, 32000.0, 48000.0 })
    {
        const double decay = reverbDecaySeconds (rate);
        std::printf ("  reverb from -5 to -35 dB: %.3f s at %g Hz, %.3f s at 44100 Hz\n", decay, rate, reference);
        EXPECT_NEAR (decay / reference, 1.0, 0.1) << rate << " Hz: " << decay << " s against " << reference << " s";
    }
}
} // namespace lullora
