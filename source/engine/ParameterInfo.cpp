#include "engine/ParameterInfo.h"

float ParameterInfo::normalisedDefault() const noexcept
{
    return (defaultAsFloat() - minAsFloat()) / (maxAsFloat() - minAsFloat());
}

float ParameterInfo::fromNormalised (float normalised) const noexcept
{
    return minAsFloat() + (maxAsFloat() - minAsFloat()) * normalised;
}

std::string ParameterInfo::parameterId() const
{
    std::string id;
    for (const char* c = name; *c != '\0'; ++c)
        if (*c != ' ')
            id += *c;
    return id;
}

namespace
{
const char* const roomTexts[] { "Small", "Large" };
const char* const characterTexts[] { "Eternal", "Antique", "Vintage", "Modern" };

const char* const enabledTexts[] { "Enabled", "Disabled" };
const char* const offOnTexts[] { "Off", "On" };
const char* const eqTypeTexts[] { "HIGH_PASS", "LOW SHELF", "PEAK", "HIGH SHELF", "LOW PASS" };
const char* const reverbTypeTexts[] { "Type One", "Type Two", "Type Three" };

constexpr ParameterType F = ParameterType::Float;
constexpr ParameterType I = ParameterType::Int;
constexpr ParameterType B = ParameterType::Bool;
constexpr ParameterType C = ParameterType::Choice;
} // namespace

const std::array<ParameterInfo, numPluginParameters> pluginParameterInfos {{
    { 0, C, whole (0), whole (1), whole (0), "Room", "", "", roomTexts, 2 },
    { 1, F, real (0.0f), real (1.0f), real (0.0f), "Room Mix", "dB", "", nullptr, 0 },
    { 2, F, real (0.0f), real (1.0f), real (0.0f), "Space", "dB", "", nullptr, 0 },
    { 3, C, whole (0), whole (3), whole (3), "Character", "", "", characterTexts, 4 },
    { 4, F, real (0.0f), real (2.0f), real (1.0f), "Volume", "dB", "", nullptr, 0 },
    { 5, F, real (0.0f), real (1.0f), real (0.0f), "Damping", "%", "", nullptr, 0 },
}};

const std::array<ParameterInfo, numReverbParameters> reverbParameterInfos {{
    { 0, F, real (0.0f), real (300.0f), real (19.976595f), "Pre-Delay", "ms", "Pre-Delay time", nullptr, 0 },
    { 1, B, whole (0), whole (1), whole (0), "Pre EQ Bypass On/Off", "", "Pre EQ Bypass", enabledTexts, 2 },
    { 2, I, whole (0), whole (4), whole (2), "Pre EQ Type", "", "", eqTypeTexts, 5 },
    { 3, F, real (20.0f), real (20000.0f), real (234.39494f), "Pre EQ Freq", "Hz", "", nullptr, 0 },
    { 4, F, real (0.1f), real (5.0f), real (0.414103f), "Pre EQ Q Factor", "", "", nullptr, 0 },
    { 5, F, real (-16.0f), real (16.0f), real (-3.035925f), "Pre EQ Gain", "dB", "", nullptr, 0 },
    { 6, B, whole (0), whole (1), whole (0), "Post EQ Bypass On/Off", "", "Post EQ Bypass", enabledTexts, 2 },
    { 7, I, whole (0), whole (4), whole (2), "Post EQ Type", "", "", eqTypeTexts, 5 },
    { 8, F, real (20.0f), real (20000.0f), real (5009.8164f), "Post EQ Freq", "Hz", "", nullptr, 0 },
    { 9, F, real (0.1f), real (5.0f), real (0.225641f), "Post EQ Q Factor", "", "", nullptr, 0 },
    { 10, F, real (-16.0f), real (16.0f), real (2.871815f), "Post EQ Gain", "dB", "", nullptr, 0 },
    { 11, F, real (0.0f), real (25.0f), real (1.799198f), "Decay", "s", "Decay time", nullptr, 0 },
    { 12, F, real (20.0f), real (20000.0f), real (13825.726f), "Damping", "Hz", "Damping", nullptr, 0 },
    { 13, F, real (0.0f), real (100.0f), real (80.03124f), "Diffusion", "%", "Diffusion amount", nullptr, 0 },
    { 14, F, real (0.0f), real (100.0f), real (71.08744f), "Spread", "%", "Spread amount", nullptr, 0 },
    { 15, F, real (0.05f), real (1.0f), real (0.080875f), "Mod Rate", "Hz", "Modulation rate", nullptr, 0 },
    { 16, F, real (0.0f), real (100.0f), real (12.037494f), "Mod Depth", "%", "Modulation depth", nullptr, 0 },
    { 17, I, whole (0), whole (2), whole (1), "Reverb Type", "", "", reverbTypeTexts, 3 },
    { 18, F, real (0.0f), real (100.0f), real (62.04377f), "ER/LR Mix", "%", "Early/Late reflections mix", nullptr, 0 },
    { 19, F, real (0.0f), real (100.0f), real (89.999985f), "Dry", "%", "Dry mix", nullptr, 0 },
    { 20, F, real (0.0f), real (100.0f), real (72.00002f), "Wet", "%", "Wet mix", nullptr, 0 },
    { 21, B, whole (0), whole (1), whole (0), "Ducker On/Off", "", "Ducker On/Off", enabledTexts, 2 },
    { 22, F, real (-96.0f), real (0.0f), real (-17.512512f), "Ducker Threshold", "dB", "Ducker threshold", nullptr, 0 },
    { 23, F, real (0.1f), real (200.0f), real (2.385792f), "Ducker Attack", "ms", "Ducker attack", nullptr, 0 },
    { 24, F, real (1.0f), real (800.0f), real (15.527211f), "Ducker Release", "ms", "Ducker release", nullptr, 0 },
    { 25, B, whole (0), whole (1), whole (0), "Bypass On/Off", "", "Bypass on/off", offOnTexts, 2 },
}};
