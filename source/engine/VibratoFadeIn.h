#pragma once

// The vibrato's 1.3-second fade-in curve, sin((i / length)^2 * pi / 2). Every
// voice reads the same curve, so the synthesiser holds one table for all 66.

#include <memory>

namespace lullora
{
class VibratoFadeIn
{
public:
    static constexpr double fadeSeconds = 1.3;
    static constexpr double capacitySeconds = 2.0;
    static constexpr float exponent = 2.0f;

    // Grows the table to hold 2 seconds at the rate (never shrinks) and fills
    // 1.3 seconds of it. Allocates; call only when preparing.
    void prepare (double rate);

    const float* table() const noexcept { return values.get(); }
    int length() const noexcept { return fadeLength; }
    int capacity() const noexcept { return tableCapacity; }

private:
    std::unique_ptr<float[]> values;
    int tableCapacity = 0;
    int fadeLength = 0;
    double preparedRate = 0.0;
};
} // namespace lullora
