#pragma once

// Descriptor tables: the six host parameters and the reverb's 26 settings.
// Rows are plain data; the processor builds its host parameters from the first
// table and decodes the reverb preset with the ranges of the second.

#include <array>
#include <cstdint>
#include <string>

namespace lullora
{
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

    static constexpr ParameterBound fromReal (float v)
    {
        ParameterBound b {};
        b.real = v;
        return b;
    }
    static constexpr ParameterBound fromWhole (int32_t v)
    {
        ParameterBound b { 0.0f };
        b.whole = v;
        return b;
    }
};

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

// Host parameter indices, in the order the parameters are added. Plain
// enumerators in a namespace of their own: they index the tables directly.
namespace PluginParameter
{
enum Index
{
    room = 0,
    roomMix = 1,
    space = 2,
    character = 3,
    volume = 4,
    damping = 5,
    count = 6,
};
} // namespace PluginParameter

// Values of the "Character" choice.
namespace CharacterChoice
{
enum Value
{
    eternal = 0,
    antique = 1,
    vintage = 2,
    modern = 3,
};
} // namespace CharacterChoice

extern const std::array<ParameterInfo, PluginParameter::count> pluginParameterInfos;

// Rows of the reverb settings table.
namespace ReverbParameter
{
enum Index
{
    preDelay = 0,
    preEqBypass,
    preEqType,
    preEqFreq,
    preEqQ,
    preEqGain,
    postEqBypass,
    postEqType,
    postEqFreq,
    postEqQ,
    postEqGain,
    decay,
    damping,
    diffusion,
    spread,
    modRate,
    modDepth,
    type,
    erLrMix,
    dry,
    wet,
    duckerOnOff,
    duckerThreshold,
    duckerAttack,
    duckerRelease,
    bypass,
    count,
};
} // namespace ReverbParameter

extern const std::array<ParameterInfo, ReverbParameter::count> reverbParameterInfos;
} // namespace lullora
