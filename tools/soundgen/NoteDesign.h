#pragma once

// The music-box notes as the generator builds them: one row per recording of
// the bank (same order as sampleInfos) and the modal design of the tooth that
// sounds it. Everything the notes' sound depends on lives in this file.
//
// A tooth is a clamped-free steel beam. A uniform beam's overtones would stand
// at 6.267, 17.548 and 34.386 times the fundamental; thinning near the root
// and weight at the tip (lead on the bass teeth) push them higher, differently
// in each register.

#include "engine/SampleInfos.h"

#include <array>

namespace lullora
{
namespace soundgen
{
enum class ToothRegister
{
    bass,   // tip mass equal to the beam's mass
    middle, // tip twice as thick
    treble  // tip one and a half times as thick
};

struct ToothMode
{
    double ratio;  // frequency over the fundamental's
    double gainDb; // level against the fundamental
};

struct RegisterDesign
{
    ToothRegister toothRegister;
    std::array<ToothMode, 3> modes; // the beam's modes 2, 3 and 4
};

// A table aligned by column, kept as written.
// clang-format off
inline constexpr std::array<RegisterDesign, 3> registerDesigns {{
    { ToothRegister::bass,   {{ { 10.43, -14.0 }, { 32.68, -24.0 }, { 67.55, -32.0 } }} },
    { ToothRegister::middle, {{ {  8.51, -10.0 }, { 29.09, -20.0 }, { 62.79, -28.0 } }} },
    { ToothRegister::treble, {{ {  7.64,  -8.0 }, { 24.38, -18.0 }, { 48.65, -26.0 } }} },
}};
// clang-format on

struct NoteDesign
{
    int rootNote;
    int frames; // length of the recording in sample frames
    ToothRegister toothRegister;
    const char* label; // the note's name as the file name gives it
};

// A table aligned by column, kept as written.
// clang-format off
inline constexpr std::array<NoteDesign, 9> noteDesigns {{
    { 62, 190136, ToothRegister::bass,   "D0"  },
    { 67, 209475, ToothRegister::bass,   "G0"  },
    { 71, 176388, ToothRegister::middle, "B0"  },
    { 73, 160735, ToothRegister::middle, "C#1" },
    { 74, 147574, ToothRegister::middle, "D1"  },
    { 81, 160511, ToothRegister::treble, "A1"  },
    { 83, 179136, ToothRegister::treble, "B1"  },
    { 85, 114175, ToothRegister::treble, "C#2" },
    { 86, 146021, ToothRegister::treble, "D2"  },
}};
// clang-format on

constexpr bool rootsMatchBank()
{
    for (std::size_t i = 0; i < noteDesigns.size(); ++i)
        if (noteDesigns[i].rootNote != sampleInfos[i].rootNote)
            return false;
    return noteDesigns.size() == sampleInfos.size();
}
static_assert (rootsMatchBank(), "one note design per recording of the bank, in bank order");

// The comb is tuned to A = 442 Hz.
inline constexpr double tuningA4 = 442.0;
inline constexpr int tuningNote = 69;

struct ToothSynthesis
{
    double octaveRatio = 2.0; // the tine sliding on its support
    double octaveGainDb = -36.0;
    double octaveDecayDivisor = 2.0; // decays twice as fast as the fundamental
    double shortestModeT60 = 0.03;   // seconds
    double taperStart = 16000.0;     // Hz: overtone gains fade to nothing ...
    double bandTop = 20000.0;        // ... here, where partials are dropped
};
inline constexpr ToothSynthesis toothSynthesis {};

struct PinClickDesign
{
    int length = 264;             // samples of noise
    double decaySeconds = 0.0008; // exponential time constant
    int fadeInSamples = 11;       // raised-cosine start, so the note begins at 0
    double centre = 5000.0;       // Hz, band-pass
    double q = 0.7;
    double gain = 1.0;
    unsigned seed = 0x5EEDC11Cu; // xor the root note
};
inline constexpr PinClickDesign pinClick {};

struct BodyMode
{
    double frequency, q, gain;
};

// The base and the case: short, strongly damped resonances under the comb.
inline constexpr std::array<BodyMode, 4> bodyModes { {
    { 420.0, 6.0, 0.30 },
    { 1050.0, 8.0, 0.25 },
    { 1800.0, 10.0, 0.20 },
    { 3200.0, 12.0, 0.15 },
} };

struct NoteFinish
{
    double highPass = 60.0; // Hz, rumble and offset removal
    double highPassQ = 0.70710678118654752440;
    double fadeOutSeconds = 0.05; // half-cosine to silence at the end
    double peakDb = -3.0;         // each note is normalised to this peak
};
inline constexpr NoteFinish noteFinish {};
} // namespace soundgen
} // namespace lullora
