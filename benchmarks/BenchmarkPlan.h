#pragma once

// What the benchmarks measure, at which rates and block sizes, for how long,
// and the speed goals the summary holds the figures to. The benchmark names
// are built here so that the summary finds what was registered.

#include <string>

namespace BenchmarkPlan
{
// Voices: every voice of the plug-in busy on the D0 recording at its own root.
constexpr double voiceRate = 48000.0;
constexpr int voiceBlockSize = 256;
constexpr int voiceNote = 62;
constexpr float voiceVelocity = 0.8f;
constexpr double voiceAudioSeconds = 30.0;

// The whole block processing, with the longer of the two rooms.
constexpr double chainRate = 48000.0;
constexpr int chainRoom = 1;
constexpr float chainRoomMix = 0.5f;
constexpr float chainSpace = 0.5f;
constexpr double chainAudioSeconds = 20.0;
constexpr double chainWarmUpSeconds = 0.5;
constexpr int chainBlockSizes[] = { 64, 256, 1024 };
constexpr int chainBusyVoices[] = { 0, 8, 66 };
constexpr int roomShareBlockSize = 64;

// The reverb on its own, stereo.
constexpr double reverbRate = 44100.0;
constexpr int reverbBlockSize = 256;
constexpr double reverbAudioSeconds = 60.0;
constexpr double reverbWarmUpSeconds = 1.0;

// Goals.
constexpr double voicesCoreShareGoal = 0.02; // all 66 voices busy, of one core
constexpr double voiceRatioGoal = 2.0;       // LulloVoice against the framework's sampler voice
constexpr double reverbCoreShareGoal = 0.005;
constexpr double reverbRatioGoal = 1.0;      // ReverbEngine against the framework's reverb

inline std::string lulloVoiceName (const char* character) { return std::string ("Voices/LulloVoice/") + character; }
inline std::string samplerVoiceName() { return "Voices/juce::SamplerVoice"; }

inline std::string processBlockName (int blockSize, int busyVoices)
{
    return "ProcessBlock/block:" + std::to_string (blockSize) + "/voices:" + std::to_string (busyVoices);
}

inline std::string roomStageName (int blockSize, int room)
{
    return "RoomStage/block:" + std::to_string (blockSize) + "/room:" + std::to_string (room);
}

inline std::string reverbEngineName() { return "Reverb/ReverbEngine"; }
inline std::string frameworkReverbName() { return "Reverb/juce::Reverb"; }

// Iterations that play the given length of audio in blocks of blockSize.
inline long long iterationsFor (double seconds, double rate, int blockSize)
{
    return (long long) (seconds * rate / blockSize);
}

void registerVoiceBenchmarks();
void registerProcessBlockBenchmarks();
void registerRoomStageBenchmarks();
void registerReverbBenchmarks();
} // namespace BenchmarkPlan
