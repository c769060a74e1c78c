#pragma once

// A list item whose icon is a tick box; code that swaps ticks finds such items
// by their class.

#include "widgets/BVListItem.h"

namespace lullora
{
class ListItemWithIcon : public BVListItem
{
public:
    using BVListItem::BVListItem;
};
} // namespace lullora
