/*
 * Keeps the drop-down's ticks consistent. A linear search by id finds an item, selecting an item
 * works as a radio choice within its group, and the minify item is unticked only when it is the
 * sole member of its group.
 */
#include "editor/LulloraSettingsList.h"

#include "widgets/ListItemWithIcon.h"

namespace lullora
{
namespace
{
// Scans in list order, so with duplicate ids the earliest item wins; returns nullptr when no item
// matches.
BVListItem* itemWithId (const BVList& list, int32_t id)
{
    for (int i = 0; i < list.getNumItems(); ++i)
        if (list.getItem (i)->id == id)
            return list.getItem (i);
    return nullptr;
}
} // namespace

void LulloraSettingsList::selectItem (int32_t id)
{
    const auto* chosen = itemWithId (*this, id);
    // An unknown id changes nothing, so every tick stays as it was.
    if (chosen == nullptr)
        return;

    const auto group = chosen->group;
    for (int i = 0; i < getNumItems(); ++i)
    {
        auto* item = getItem (i);
        if (item->group != group)
            continue;
        // Selecting an item always ticks it, even when it is already ticked; in a group of one it
        // is ticked on every select and never unticked here.
        item->selected = item->id == id;
        // Only items with icons get their checkbox picture swapped; other items change just their
        // selected flag.
        if (dynamic_cast<ListItemWithIcon*> (item) != nullptr)
            item->icon = item->selected ? checkboxOnImage : checkboxOffImage;
        item->repaint();
    }
}

void LulloraSettingsList::uncheckMinify()
{
    const auto* minify = itemWithId (*this, minifyItemId);
    if (minify == nullptr)
        return;

    BVListItem* only = nullptr;
    int inGroup = 0;
    for (int i = 0; i < getNumItems(); ++i)
        if (getItem (i)->group == minify->group)
        {
            only = getItem (i);
            ++inGroup;
        }

    // In a group with other items nothing changes. In a group of one, the only item is the minify
    // item itself.
    if (inGroup == 1 && only->selected)
    {
        only->selected = false;
        only->icon = checkboxOffImage;
        only->repaint();
    }
}

bool LulloraSettingsList::isMinifyTicked() const
{
    const auto* minify = itemWithId (*this, minifyItemId);
    return minify != nullptr && minify->selected;
}
} // namespace lullora
