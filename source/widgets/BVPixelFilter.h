#pragma once

// What a BVDynamicImage does with a pixel it is told to set: overwrite it, or
// blend it in whatever way a filter chooses.

#include <cstdint>

namespace lullora
{
class BVPixelFilter
{
public:
    virtual ~BVPixelFilter() = default;
    virtual void apply (uint32_t* pixel, uint32_t value) = 0;
};

class DefaultPixelFilter : public BVPixelFilter
{
public:
    void apply (uint32_t* pixel, uint32_t value) override { *pixel = value; }
};
} // namespace lullora
