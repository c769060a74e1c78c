#pragma once

// What the benchmarks measure, at which rates and block sizes, for how long,
// and the speed goals the summary holds the figures to. The benchmark names
// are built here so that the summary finds what was registered.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace lullora
{
namespace BenchmarkPlan
{
// Every benchmark runs this many times, interleaved at random with the others
// so that a change in the machine's load falls on all of them alike; the
// summary takes the fastest repetition of each. The command line may say otherwise.
constexpr int repetitions = 3;

// Voices: every voice of the plug-in busy on the D0 recording at its own root.
constexpr double voiceRate = 48000.0;
constexpr int voiceBlockSize = 256;
constexpr int voiceNote = 62;
constexpr float voiceVelocity = 0.8f;
constexpr double voiceAudioSeconds = 10.0;

// The whole block processing, with the longer of the two rooms.
constexpr double chainRate = 48000.0;
constexpr int chainRoom = 1;
constexpr float chainRoomMix = 0.5f;
constexpr float chainSpace = 0.5f;
constexpr double chainAudioSeconds = 10.0;
constexpr double chainWarmUpSeconds = 0.5;
constexpr int chainBlockSizes[] = { 64, 256, 1024 };
constexpr int chainBusyVoices[] = { 0, 8, 66 }; // none, a few, every voice of the plug-in
constexpr int roomShareBlockSize = 64;

// The room stage alone, both rooms, at the rates and block sizes musicians
// record with; the room as it was is timed for less audio, being far slower.
struct RoomCase
{
    double rate;
    int block;
};
constexpr RoomCase roomCases[] = { { 44100.0, 512 }, { 48000.0, 64 },  { 48000.0, 256 },
                                   { 96000.0, 32 },  { 96000.0, 128 }, { 192000.0, 64 } };
constexpr double roomAudioSeconds = 4.0;
constexpr double roomReferenceSeconds = 1.0;
constexpr double roomWarmUpSeconds = 0.5;

// The reverb on its own, stereo.
constexpr double reverbRate = 44100.0;
constexpr int reverbBlockSize = 256;
constexpr double reverbAudioSeconds = 30.0;
constexpr double reverbWarmUpSeconds = 1.0;

// The machine check: the same fixed computation in every block (about a tenth
// of a millisecond on a 2.6 GHz core), as many blocks as the 64-sample block
// processing runs.
constexpr int machineCheckValues = 4096;
constexpr int machineCheckPasses = 16;

// Goals.
constexpr double voicesCoreShareGoal = 0.02; // all 66 voices busy, of one core
constexpr double voiceRatioGoal = 2.0;       // LulloVoice against the framework's sampler voice
constexpr double reverbCoreShareGoal = 0.005;
constexpr double reverbRatioGoal = 1.0;       // ReverbEngine against the framework's reverb
constexpr double roomHeaviestBlockGoal = 0.5; // of the block's time slot, every case
// The Large room's mean, of one core, where the goals name it.
struct RoomCoreShareGoal
{
    RoomCase at;
    double share;
};
constexpr RoomCoreShareGoal largeRoomCoreShareGoals[] = { { { 48000.0, 64 }, 0.04 },
                                                          { { 96000.0, 32 }, 0.12 },
                                                          { { 48000.0, 256 }, 0.02 } };
// The whole instrument, every voice busy, by block size at 48 kHz.
constexpr std::pair<int, double> instrumentCoreShareGoals[] = { { 256, 0.04 }, { 64, 0.08 } };

inline std::string lulloVoiceName (const char* character) { return std::string ("Voices/LulloVoice/") + character; }
inline std::string samplerVoiceName() { return "Voices/juce::SamplerVoice"; }

inline std::string processBlockName (int blockSize, int busyVoices)
{
    return "ProcessBlock/block:" + std::to_string (blockSize) + "/voices:" + std::to_string (busyVoices);
}

inline std::string roomStageName (const RoomCase& c, int room, bool reference)
{
    return std::string (reference ? "RoomStage/as_before" : "RoomStage") + "/rate:" + std::to_string ((int) c.rate)
           + "/block:" + std::to_string (c.block) + "/room:" + std::to_string (room);
}

inline std::string machineCheckName() { return "Machine/FixedWork"; }
inline std::string reverbEngineName() { return "Reverb/ReverbEngine"; }
inline std::string sse2ReverbEngineName() { return "Reverb/ReverbEngine/sse2_form"; }
inline std::string frameworkReverbName() { return "Reverb/juce::Reverb"; }

// Iterations that play the given length of audio in blocks of blockSize.
inline long long iterationsFor (double seconds, double rate, int blockSize)
{
    return (long long) (seconds * rate / blockSize);
}

inline double fastest (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element (values.begin(), values.end());
}

// A benchmark of the plan: a fixed length of audio, so that all repetitions
// do the same work, timed in microseconds, with the fastest repetition as a
// statistic of its own (of the counters too).
inline benchmark::internal::Benchmark* planned (benchmark::internal::Benchmark* b, long long iterations)
{
    return b->Iterations (iterations)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", fastest);
}

void registerVoiceBenchmarks();
void registerProcessBlockBenchmarks();
void registerRoomStageBenchmarks();
void registerReverbBenchmarks();
void registerMachineCheckBenchmarks();
} // namespace BenchmarkPlan
} // namespace lullora
