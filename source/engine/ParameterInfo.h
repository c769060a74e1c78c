#pragma once

// Descriptor tables: the six host parameters and the reverb's 26 settings.
// Rows are plain data; the processor builds its host parameters from the first
// table and decodes the reverb preset with the ranges of the second.

#include <array>
#include <cstdint>
#include <string>

enum class ParameterType : int32_t
{
    Float = 0,  // continuous
    Int = 1,    // integer steps
    Bool = 2,   // two states, min 0, max 1
    Choice = 4, // choice list, min 0
};

// A bound or default: a float on Float rows, an int32 on all others.
union ParameterBound
{
    float real;
    int32_t whole;
};

constexpr ParameterBound real (float v) { ParameterBound b {}; b.real = v; return b; }
constexpr ParameterBound whole (int32_t v) { ParameterBound b { 0.0f }; b.whole = v; return b; }

struct ParameterInfo
{
    int32_t id; // the row's position in its table
    ParameterType type;
    ParameterBound min;
    ParameterBound max;
    ParameterBound defaultValue;
    const char* name;
    const char* unit;
    const char* description;
    const char* const* valueTexts; // Int/Bool rows: one per value min..max; Choice rows: max + 1; Float rows: none
    int numValueTexts;

    float minAsFloat() const noexcept { return asFloat (min); }
    float maxAsFloat() const noexcept { return asFloat (max); }
    float defaultAsFloat() const noexcept { return asFloat (defaultValue); }

    // (default - min) / (max - min) in single precision.
    float normalisedDefault() const noexcept;

    // min + (max - min) * normalised in single precision: how the reverb preset
    // turns its stored values into setting values.
    float fromNormalised (float normalised) const noexcept;

    // The host parameter ID: the name with every space removed ("Room Mix" -> "RoomMix").
    std::string parameterId() const;

private:
    float asFloat (ParameterBound b) const noexcept
    {
        return type == ParameterType::Float ? b.real : static_cast<float> (b.whole);
    }
};

// Host parameter indices, in the order the parameters are added.
enum PluginParameterIndex
{
    roomIndex = 0,
    roomMixIndex = 1,
    spaceIndex = 2,
    characterIndex = 3,
    volumeIndex = 4,
    dampingIndex = 5,
    numPluginParameters = 6,
};

// Values of the "Character" choice.
enum CharacterChoice
{
    characterEternal = 0,
    characterAntique = 1,
    characterVintage = 2,
    characterModern = 3,
};

extern const std::array<ParameterInfo, numPluginParameters> pluginParameterInfos;

// Rows of the reverb settings table.
enum ReverbParameterIndex
{
    reverbPreDelay = 0,
    reverbPreEqBypass,
    reverbPreEqType,
    reverbPreEqFreq,
    reverbPreEqQ,
    reverbPreEqGain,
    reverbPostEqBypass,
    reverbPostEqType,
    reverbPostEqFreq,
    reverbPostEqQ,
    reverbPostEqGain,
    reverbDecay,
    reverbDamping,
    reverbDiffusion,
    reverbSpread,
    reverbModRate,
    reverbModDepth,
    reverbType,
    reverbErLrMix,
    reverbDry,
    reverbWet,
    reverbDuckerOnOff,
    reverbDuckerThreshold,
    reverbDuckerAttack,
    reverbDuckerRelease,
    reverbBypass,
    numReverbParameters,
};

extern const std::array<ParameterInfo, numReverbParameters> reverbParameterInfos;
