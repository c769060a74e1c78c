/*
 * Maps a row's stored bounds to and from normalised 0..1 values, derives host parameter IDs from
 * names, and defines the two descriptor tables. Each row is filled in field order: id, type, min,
 * max, default, name, unit, description, value texts and their count.
 */
#include "engine/ParameterInfo.h"

namespace lullora
{
// Every row in both tables has max above min, so the division is defined; for example Volume (0 to
// 2, default 1) gives 0.5, and Character (0 to 3, default 3) gives 1.0.
float ParameterInfo::normalisedDefault() const noexcept
{
    return (defaultAsFloat() - minAsFloat()) / (maxAsFloat() - minAsFloat());
}

// No clamping: a normalised 0.5 on Pre EQ Freq gives 20 + 19980 × 0.5 = 10010 Hz, and inputs
// outside 0..1 extrapolate past the bounds.
float ParameterInfo::fromNormalised (float normalised) const noexcept
{
    return minAsFloat() + (maxAsFloat() - minAsFloat()) * normalised;
}

// Only spaces are dropped; other characters stay, so "Pre EQ Bypass On/Off" becomes
// "PreEQBypassOn/Off". The name must be a non-null, terminated string.
std::string ParameterInfo::parameterId() const
{
    std::string withoutSpaces;
    for (const char* c = name; *c != '\0'; ++c)
        if (*c != ' ')
            withoutSpaces += *c;
    return withoutSpaces;
}

namespace
{
// Each text list's length equals the count given in the rows that use it.
const char* const roomTexts[] { "Small", "Large" };
const char* const characterTexts[] { "Eternal", "Antique", "Vintage", "Modern" };

const char* const enabledTexts[] { "Enabled", "Disabled" };
const char* const offOnTexts[] { "Off", "On" };
// Indexed by the EQ type value, 0 to 4, so the order here is the order of the numbers.
const char* const eqTypeTexts[] { "HIGH_PASS", "LOW SHELF", "PEAK", "HIGH SHELF", "LOW PASS" };
const char* const reverbTypeTexts[] { "Type One", "Type Two", "Type Three" };

// These short aliases and the two constructors below keep each table row on one line.
constexpr ParameterType F = ParameterType::Float;
constexpr ParameterType I = ParameterType::Int;
constexpr ParameterType B = ParameterType::Bool;
constexpr ParameterType C = ParameterType::Choice;

// A Float row must be built with fromReal and every other row with fromWhole, because asFloat
// reads the real member only on Float rows.
constexpr auto fromReal = ParameterBound::fromReal;
constexpr auto fromWhole = ParameterBound::fromWhole;
} // namespace

// Positions must match PluginParameter::Index, since code indexes this table by those enumerators.
// Choice rows carry max + 1 texts: Room has 2, and Character has 4, with its default 3 being
// CharacterChoice::modern.
const std::array<ParameterInfo, PluginParameter::count> pluginParameterInfos { {
    { 0, C, fromWhole (0), fromWhole (1), fromWhole (0), "Room", "", "", roomTexts, 2 },
    { 1, F, fromReal (0.0f), fromReal (1.0f), fromReal (0.0f), "Room Mix", "dB", "", nullptr, 0 },
    { 2, F, fromReal (0.0f), fromReal (1.0f), fromReal (0.0f), "Space", "dB", "", nullptr, 0 },
    { 3, C, fromWhole (0), fromWhole (3), fromWhole (3), "Character", "", "", characterTexts, 4 },
    { 4, F, fromReal (0.0f), fromReal (2.0f), fromReal (1.0f), "Volume", "dB", "", nullptr, 0 },
    { 5, F, fromReal (0.0f), fromReal (1.0f), fromReal (0.0f), "Damping", "%", "", nullptr, 0 },
} };

// Positions follow ReverbParameter::Index. Defaults are in each row's unit, whereas the embedded
// preset stores normalised values that fromNormalised turns into these units.
const std::array<ParameterInfo, ReverbParameter::count> reverbParameterInfos { {
    { 0, F, fromReal (0.0f), fromReal (300.0f), fromReal (19.976595f), "Pre-Delay", "ms", "Pre-Delay time", nullptr, 0 },
    { 1, B, fromWhole (0), fromWhole (1), fromWhole (0), "Pre EQ Bypass On/Off", "", "Pre EQ Bypass", enabledTexts, 2 },
    { 2, I, fromWhole (0), fromWhole (4), fromWhole (2), "Pre EQ Type", "", "", eqTypeTexts, 5 },
    { 3, F, fromReal (20.0f), fromReal (20000.0f), fromReal (234.39494f), "Pre EQ Freq", "Hz", "", nullptr, 0 },
    { 4, F, fromReal (0.1f), fromReal (5.0f), fromReal (0.414103f), "Pre EQ Q Factor", "", "", nullptr, 0 },
    { 5, F, fromReal (-16.0f), fromReal (16.0f), fromReal (-3.035925f), "Pre EQ Gain", "dB", "", nullptr, 0 },
    { 6, B, fromWhole (0), fromWhole (1), fromWhole (0), "Post EQ Bypass On/Off", "", "Post EQ Bypass", enabledTexts, 2 },
    { 7, I, fromWhole (0), fromWhole (4), fromWhole (2), "Post EQ Type", "", "", eqTypeTexts, 5 },
    { 8, F, fromReal (20.0f), fromReal (20000.0f), fromReal (5009.8164f), "Post EQ Freq", "Hz", "", nullptr, 0 },
    { 9, F, fromReal (0.1f), fromReal (5.0f), fromReal (0.225641f), "Post EQ Q Factor", "", "", nullptr, 0 },
    { 10, F, fromReal (-16.0f), fromReal (16.0f), fromReal (2.871815f), "Post EQ Gain", "dB", "", nullptr, 0 },
    { 11, F, fromReal (0.0f), fromReal (25.0f), fromReal (1.799198f), "Decay", "s", "Decay time", nullptr, 0 },
    { 12, F, fromReal (20.0f), fromReal (20000.0f), fromReal (13825.726f), "Damping", "Hz", "Damping", nullptr, 0 },
    { 13, F, fromReal (0.0f), fromReal (100.0f), fromReal (80.03124f), "Diffusion", "%", "Diffusion amount", nullptr, 0 },
    { 14, F, fromReal (0.0f), fromReal (100.0f), fromReal (71.08744f), "Spread", "%", "Spread amount", nullptr, 0 },
    { 15, F, fromReal (0.05f), fromReal (1.0f), fromReal (0.080875f), "Mod Rate", "Hz", "Modulation rate", nullptr, 0 },
    { 16, F, fromReal (0.0f), fromReal (100.0f), fromReal (12.037494f), "Mod Depth", "%", "Modulation depth", nullptr, 0 },
    { 17, I, fromWhole (0), fromWhole (2), fromWhole (1), "Reverb Type", "", "", reverbTypeTexts, 3 },
    { 18, F, fromReal (0.0f), fromReal (100.0f), fromReal (62.04377f), "ER/LR Mix", "%", "Early/Late reflections mix",
      nullptr, 0 },
    { 19, F, fromReal (0.0f), fromReal (100.0f), fromReal (89.999985f), "Dry", "%", "Dry mix", nullptr, 0 },
    { 20, F, fromReal (0.0f), fromReal (100.0f), fromReal (72.00002f), "Wet", "%", "Wet mix", nullptr, 0 },
    { 21, B, fromWhole (0), fromWhole (1), fromWhole (0), "Ducker On/Off", "", "Ducker On/Off", enabledTexts, 2 },
    { 22, F, fromReal (-96.0f), fromReal (0.0f), fromReal (-17.512512f), "Ducker Threshold", "dB", "Ducker threshold",
      nullptr, 0 },
    { 23, F, fromReal (0.1f), fromReal (200.0f), fromReal (2.385792f), "Ducker Attack", "ms", "Ducker attack", nullptr, 0 },
    { 24, F, fromReal (1.0f), fromReal (800.0f), fromReal (15.527211f), "Ducker Release", "ms", "Ducker release", nullptr,
      0 },
    { 25, B, fromWhole (0), fromWhole (1), fromWhole (0), "Bypass On/Off", "", "Bypass on/off", offOnTexts, 2 },
} };
} // namespace lullora
