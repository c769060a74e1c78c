#pragma once

// A tick-box item that can be unticked: a click on it while it is selected
// runs its callback instead of selecting it again.

#include "widgets/ListItemWithIcon.h"

#include <functional>

namespace lullora
{
class ListItemWithCallback : public ListItemWithIcon
{
public:
    using ListItemWithIcon::ListItemWithIcon;

    void mouseUp (const juce::MouseEvent& e) override;

    std::function<void()> callback;
};
} // namespace lullora
