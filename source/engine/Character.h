#pragma once

// What each "Character" choice (Eternal, Antique, Vintage, Modern) does to a note.

#include <array>

namespace lullora
{
struct CharacterSetting
{
    float amount;          // resonance and dullness, 0 to 1
    float detuneSemitones; // scaled per voice by its spread
    bool eternal;          // plays the recording backwards as a swell
};

inline constexpr std::array<CharacterSetting, 4> characterSettings { {
    { 0.0f, 0.0f, true },   // Eternal
    { 1.0f, 0.12f, false }, // Antique
    { 0.5f, 0.07f, false }, // Vintage
    { 0.0f, 0.0f, false },  // Modern
} };
} // namespace lullora
