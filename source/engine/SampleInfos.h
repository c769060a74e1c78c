#pragma once

// The nine recorded music-box notes and the MIDI notes each one serves. The
// ranges are contiguous and do not overlap: every note from 31 to 96 is played
// by exactly one recording, every other note is silent.

#include <array>

namespace lullora
{
struct SampleInfo
{
    const char* fileName;
    const char* resourceName; // file name with '.' replaced by '_' and '#' dropped
    int rootNote;             // MIDI note at which the recording plays at its own pitch
    int lowestNote;
    int highestNote; // inclusive
};

// A table aligned by column, kept as written.
// clang-format off
inline constexpr std::array<SampleInfo, 9> sampleInfos {{
    { "D0_Lullora_WG_BRUMVA_442_CT_V2.wav",  "D0_Lullora_WG_BRUMVA_442_CT_V2_wav", 62, 31, 64 },
    { "G0_Lullora_WG_BRUMVA_442_CT_V2.wav",  "G0_Lullora_WG_BRUMVA_442_CT_V2_wav", 67, 65, 68 },
    { "B0_Lullora_WG_BRUMVA_442_CT_V2.wav",  "B0_Lullora_WG_BRUMVA_442_CT_V2_wav", 71, 69, 71 },
    { "C#1_Lullora_WG_BRUMVA_442_CT_V2.wav", "C1_Lullora_WG_BRUMVA_442_CT_V2_wav", 73, 72, 73 },
    { "D1_Lullora_WG_BRUMVA_442_CT_V2.wav",  "D1_Lullora_WG_BRUMVA_442_CT_V2_wav", 74, 74, 79 },
    { "A1_Lullora_WG_BRUMVA_442_CT_V2.wav",  "A1_Lullora_WG_BRUMVA_442_CT_V2_wav", 81, 80, 81 },
    { "B1_Lullora_WG_BRUMVA_442_CT_V2.wav",  "B1_Lullora_WG_BRUMVA_442_CT_V2_wav", 83, 82, 83 },
    { "C#2_Lullora_WG_BRUMVA_442_CT_V2.wav", "C2_Lullora_WG_BRUMVA_442_CT_V2_wav", 85, 84, 85 },
    { "D2_Lullora_WG_BRUMVA_442_CT_V2.wav",  "D2_Lullora_WG_BRUMVA_442_CT_V2_wav", 86, 86, 96 },
}};
// clang-format on

inline constexpr int lowestPlayableNote = 31;
inline constexpr int highestPlayableNote = 96;
inline constexpr int playableNoteCount = highestPlayableNote - lowestPlayableNote + 1; // 66

// The two room impulse responses, small and large, by file and resource name.
struct RoomInfo
{
    const char* fileName;
    const char* resourceName;
};

inline constexpr std::array<RoomInfo, 2> roomInfos { {
    { "_03_Office_omni_si.wav", "_03_Office_omni_si_wav" },
    { "_08_Corridor_njure_li.wav", "_08_Corridor_njure_li_wav" },
} };
} // namespace lullora
