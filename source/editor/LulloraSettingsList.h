#pragma once

// The zoom button's drop-down: six zoom choices that tick like radio buttons
// and a "Minify" item that ticks on and off by itself.

#include "widgets/BVList.h"

namespace lullora
{
class LulloraSettingsList : public BVList
{
public:
    static constexpr int32_t minifyItemId = 6;

    // Ticks the item with this id and unticks the others of its group; items
    // of other groups keep their ticks.
    void selectItem (int32_t id) override;

    // Unticks "Minify" when it is ticked.
    void uncheckMinify();

    bool isMinifyTicked() const;

    juce::Image checkboxOffImage;
    juce::Image checkboxOnImage;
};
} // namespace lullora
