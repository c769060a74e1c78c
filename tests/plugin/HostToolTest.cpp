// The built bundles as a DAW sees them: loaded by path through JUCE's hosting
// code in the project's own host tool.

#include "AudioAnalysis.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>

#include <unistd.h>

namespace lullora
{
namespace
{
// An exit code of -1 with empty output means the tool never started.
struct ToolRun
{
    int exitCode = -1;
    juce::String output;
};

// Runs the host tool with the given arguments and returns its exit code and its standard output
// and error merged. Output is read until the process closes it, and then the process gets up to
// 120 s to finish.
ToolRun runTool (juce::StringArray arguments)
{
    arguments.insert (0, LULLORA_HOST_TOOL);
    juce::ChildProcess process;
    ToolRun run;
    if (! process.start (arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (120000);
    run.exitCode = (int) process.getExitCode();
    return run;
}

juce::File scratchFolder()
{
    // One folder per test process: ctest runs these tests side by side.
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("lullora-host-tests")
                      .getChildFile (juce::String ((int) ::getpid()));
    folder.createDirectory();
    return folder;
}

// A short phrase: note 74 alone for 0.6 s, then four more across the range.
// Times are in seconds.
juce::File writePhraseMidi()
{
    // Each pair is a note number and its start in seconds. Every note lasts 0.3 s, so note 74
    // sounds from 0 to 0.3 s and nothing else starts before 0.6 s.
    const std::pair<int, double> notes[] = { { 74, 0.0 }, { 62, 0.6 }, { 67, 0.8 }, { 79, 1.0 }, { 86, 1.2 } };
    juce::MidiMessageSequence track;
    for (const auto& [note, start] : notes)
    {
        // Seconds times 960 gives ticks under the 60 bpm tempo set below. For example, note 62
        // runs from tick 576 to tick 864.
        track.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), start * 960.0);
        track.addEvent (juce::MidiMessage::noteOff (1, note), (start + 0.3) * 960.0);
    }
    track.sort();
    // Links each note-off to its note-on after sorting, as the MIDI file writer expects matched
    // pairs.
    track.updateMatchedPairs();
    juce::MidiFile file;
    file.setTicksPerQuarterNote (960); // at the default 120 bpm, 1920 ticks a second
    juce::MidiMessageSequence tempo;
    tempo.addEvent (juce::MidiMessage::tempoMetaEvent (1000000), 0.0); // 60 bpm: 960 ticks a second
    file.addTrack (tempo);
    file.addTrack (track);
    auto midi = scratchFolder().getChildFile ("phrase.mid");
    // A JUCE FileOutputStream writes after the end of an existing file, so any earlier phrase is
    // removed first.
    midi.deleteFile();
    juce::FileOutputStream out (midi);
    file.writeTo (out);
    return midi;
}

// Reads a whole WAV file into a new buffer and reports its sample rate through rate. It returns
// nullptr when the file cannot be opened as WAV, and it flags a failure unless the file holds
// 24-bit samples.
std::unique_ptr<juce::AudioBuffer<float>> readWav (const juce::File& file, double& rate)
{
    juce::WavAudioFormat wav;
    // The true argument lets the format delete the input stream if opening fails.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
    if (reader == nullptr)
        return nullptr;
    rate = reader->sampleRate;
    EXPECT_EQ (reader->bitsPerSample, 24u);
    auto audio = std::make_unique<juce::AudioBuffer<float>> ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (audio.get(), 0, (int) reader->lengthInSamples, 0, true, true);
    return audio;
}
} // namespace

TEST (HostTool, DescribesTheVst3AsAnInstrumentWithSixParameters)
{
    const auto run = runTool ({ "info", "--plugin", LULLORA_VST3_BUNDLE, "--json" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // Anything the tool prints before the first brace is skipped, so only the JSON object is
    // parsed.
    const auto info = juce::JSON::parse (run.output.fromFirstOccurrenceOf ("{", true, false));
    ASSERT_TRUE (info.isObject()) << run.output;

    EXPECT_EQ (info["name"].toString(), "Lullora");
    EXPECT_EQ (info["vendor"].toString(), "Brumvale");
    EXPECT_EQ (info["version"].toString(), "1.0.4");
    EXPECT_EQ (info["category"].toString(), "Instrument|Synth");
    EXPECT_TRUE ((bool) info["isInstrument"]);
    EXPECT_TRUE ((bool) info["acceptsMidi"]);
    EXPECT_FALSE ((bool) info["producesMidi"]);
    EXPECT_EQ ((int) info["latencySamples"], 0);
    EXPECT_EQ ((double) info["tailSeconds"], 0.0);
    EXPECT_EQ (info["inputBuses"].size(), 0);
    ASSERT_EQ (info["outputBuses"].size(), 1);
    EXPECT_EQ (info["outputBuses"][0]["name"].toString(), "Output");
    EXPECT_EQ (info["outputBuses"][0]["default"].toString(), "Stereo");
    EXPECT_TRUE ((bool) info["acceptedOutputLayouts"]["mono"]);
    EXPECT_TRUE ((bool) info["acceptedOutputLayouts"]["stereo"]);
    EXPECT_FALSE ((bool) info["acceptedOutputLayouts"]["5.1"]);
    EXPECT_EQ ((int) info["currentProgram"], 0);
    // Every program the bundle lists must have an empty name.
    for (const auto& name : *info["programs"].getArray())
        EXPECT_EQ (name.toString(), "");

    // A VST3 host sees each parameter under the number the plug-in derives
    // from its string ID; the adapter adds its own Bypass after ours.
    struct Expected
    {
        const char* id;
        const char* name;
        double normalisedDefault;
        const char* unit;
    };
    const Expected expected[] = {
        { "Room", "Room", 0.0, "" },           { "RoomMix", "Room Mix", 0.0, "dB" }, { "Space", "Space", 0.0, "dB" },
        { "Character", "Character", 1.0, "" }, { "Volume", "Volume", 0.5, "dB" },    { "Damping", "Damping", 0.0, "%" },
    };
    const auto* parameters = info["parameters"].getArray();
    ASSERT_NE (parameters, nullptr);
    // The six parameters plus the adapter's Bypass.
    ASSERT_EQ (parameters->size(), 7);
    for (int i = 0; i < 6; ++i)
    {
        const auto& p = (*parameters)[i];
        SCOPED_TRACE (expected[i].name);
        // The expected number is the string ID's hash with its sign bit masked off, printed as a
        // non-negative decimal.
        const auto vst3Number = juce::String (
            (juce::int64) ((juce::uint32) juce::String (expected[i].id).hashCode() & 0x7fffffffu));
        EXPECT_EQ (p["id"].toString(), vst3Number);
        EXPECT_EQ (p["name"].toString(), expected[i].name);
        EXPECT_EQ ((double) p["default"], expected[i].normalisedDefault);
        EXPECT_EQ (p["unit"].toString(), expected[i].unit);
    }
    // For choice parameters the host's min and max texts are the first and last choices.
    EXPECT_EQ ((*parameters)[0]["min"].toString(), "Small");
    EXPECT_EQ ((*parameters)[0]["max"].toString(), "Large");
    EXPECT_EQ ((*parameters)[3]["min"].toString(), "Eternal");
    EXPECT_EQ ((*parameters)[3]["max"].toString(), "Modern");
    // Volume's plain maximum of 2 is consistent with 0.25 normalised reading as 0.5 elsewhere.
    EXPECT_EQ ((*parameters)[4]["max"].toString(), "2.0000000");
    EXPECT_EQ ((*parameters)[6]["name"].toString(), "Bypass");
}

TEST (HostTool, StateRoundTripsThroughAFreshInstance)
{
    const auto stateFile = scratchFolder().getChildFile ("state.bin");
    // Character 0.6666667 over four choices selects index 2 (Vintage), and Room 1 selects Large.
    // The checks below look for both names in the tool's report.
    const auto run = runTool ({ "state", "--plugin", LULLORA_VST3_BUNDLE, "--file", stateFile.getFullPathName(), "--set",
                                "Room=1", "--set", "RoomMix=0.25", "--set", "Character=0.6666667", "--set", "Volume=0.75",
                                "--set", "Damping=0.5" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("Large")) << run.output;
    EXPECT_TRUE (run.output.contains ("Vintage")) << run.output;

    juce::MemoryBlock saved;
    stateFile.loadFileAsData (saved);
    // Only a lower bound is checked, since the host's wrapping adds bytes around the record.
    ASSERT_GE (saved.getSize(), 28u) << "the host wraps the 28-byte record";

    // Setting a parameter ID that the plug-in does not have must make the tool fail.
    const auto unknown = runTool (
        { "state", "--plugin", LULLORA_VST3_BUNDLE, "--file", stateFile.getFullPathName(), "--set", "NoSuchParameter=1" });
    EXPECT_NE (unknown.exitCode, 0);
}

TEST (HostTool, RendersThroughTheBundleAtHostRatesAndLayouts)
{
    const auto midi = writePhraseMidi();
    // Note 74 is five semitones above A at 442 Hz, about 590 Hz, which sits inside the 560 to 620
    // Hz search band used below.
    const double expectedPitch = 442.0 * std::pow (2.0, (74 - 69) / 12.0);

    for (const auto& bundle : { juce::String (LULLORA_VST3_BUNDLE), juce::String (LULLORA_LV2_BUNDLE) })
    {
        for (const auto& [rateText, channels] :
             { std::pair<const char*, int> { "44100", 2 }, { "48000", 1 }, { "48000", 2 } })
        {
            // The mono case is skipped for LV2 bundles, so LV2 runs only the two stereo cases.
            if (bundle.endsWith (".lv2") && channels == 1)
                continue; // LV2 ports are fixed stereo
            SCOPED_TRACE (bundle + " " + rateText + " Hz, " + juce::String (channels) + " channel(s)");
            std::array<std::unique_ptr<juce::AudioBuffer<float>>, 2> renders;
            // Each layout is rendered twice, with Room Mix 0 and then 1. Both renders are kept so
            // that their difference can be measured afterwards.
            for (int mix = 0; mix < 2; ++mix)
            {
                const auto wavFile = scratchFolder().getChildFile ("render" + juce::String (mix) + ".wav");
                const auto run = runTool ({ "render", "--plugin", bundle, "--midi", midi.getFullPathName(), "--out",
                                            wavFile.getFullPathName(), "--rate", rateText, "--block", "480", "--channels",
                                            juce::String (channels), "--tail", "1", "--set",
                                            juce::String ("RoomMix=") + (mix == 0 ? "0" : "1") });
                ASSERT_EQ (run.exitCode, 0) << run.output;
                EXPECT_TRUE (run.output.contains ("peak")) << run.output;

                double rate = 0.0;
                renders[(size_t) mix] = readWav (wavFile, rate);
                const auto& audio = renders[(size_t) mix];
                ASSERT_NE (audio, nullptr);
                EXPECT_EQ (rate, juce::String (rateText).getDoubleValue());
                ASSERT_EQ (audio->getNumChannels(), channels);
                // The last note ends at 1.5 s and the tool adds a 1 s tail, so the file must hold
                // 2.5 s. At 44100 Hz that is 110250 samples.
                ASSERT_EQ (audio->getNumSamples(), (int) std::ceil (2.5 * rate));
                const float peak = audio->getMagnitude (0, audio->getNumSamples());
                EXPECT_GT (peak, 0.05f);
                EXPECT_LT (peak, 1.0f);

                if (mix == 0)
                {
                    // Only the dry render is pitch-checked. The window runs from 0.1 s to 0.55 s,
                    // while note 74 is the only note struck, before note 62 starts at 0.6 s.
                    const double pitch = AudioAnalysis::strongestFrequency (audio->getReadPointer (0, (int) (0.1 * rate)),
                                                                            (int) (0.45 * rate), rate, 560, 620);
                    EXPECT_NEAR (AudioAnalysis::cents (pitch, expectedPitch), 0.0, 2.0) << pitch;
                }
            }

            // The two renders differ by the room alone: 0.7 x Volume x 6.981 x
            // the convolved phrase, of the same order as the dry phrase.
            double dry = 0.0, room = 0.0;
            // Energy is summed over every channel and every sample, so the mono and stereo cases
            // are measured the same way.
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < renders[0]->getNumSamples(); ++i)
                {
                    const double a = renders[0]->getSample (c, i), b = renders[1]->getSample (c, i);
                    dry += a * a;
                    room += (b - a) * (b - a);
                }
            EXPECT_GT (room, 0.2 * dry) << "Room Mix 1 adds the room";
            // The upper bound keeps the room within the same order of magnitude as the dry phrase.
            EXPECT_LT (room, 5.0 * dry);
        }
    }
}
} // namespace lullora
