#pragma once

// Seeded, repeatable noise for textures, dithering and star fields. Integer
// hashing only: the same seed gives the same picture on every run.

#include <cstdint>

namespace lullora::artwork
{
inline uint32_t hash32 (uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline uint32_t hash32 (uint32_t a, uint32_t b, uint32_t seed)
{
    return hash32 (a * 0x9E3779B1U ^ hash32 (b + 0x85EBCA77U * seed));
}

// 0 to 1, exclusive of 1.
inline float unitNoise (uint32_t a, uint32_t b, uint32_t seed)
{
    return static_cast<float> (hash32 (a, b, seed) >> 8) / 16777216.0f;
}

// A 4 x 4 ordered dither offset from 0 to 1, added before a colour is rounded
// down to a byte.
inline float orderedDither (int x, int y)
{
    static constexpr int bayer[4][4] = { { 0, 8, 2, 10 }, { 12, 4, 14, 6 }, { 3, 11, 1, 9 }, { 15, 7, 13, 5 } };
    return (static_cast<float> (bayer[y & 3][x & 3]) + 0.5f) / 16.0f;
}

// Smooth value noise along one line: rows of brushed metal and the sky's haze.
float smoothNoise1D (float x, uint32_t row, uint32_t seed);
} // namespace lullora::artwork
