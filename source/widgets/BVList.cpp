/*
 * Lays its items out in a grid inside the frame, marks only the clicked item selected, and reports
 * choices and closing to its list delegate.
 */
#include "widgets/BVList.h"

namespace lullora
{
BVList::BVList() { addAndMakeVisible (itemPanel); }

BVList::~BVList() = default;

void BVList::resized()
{
    const int pad = (int) frameSize;
    const int w = getWidth() - 2 * pad;
    itemPanel.setBounds (pad, pad, w, getHeight() - 2 * pad);

    // Columns share the inner width left after the gaps: width 200, 2 columns and gap 10 give
    // items 95 wide, and x runs 0, 105, then 210, which reaches the width and starts a new row.
    const float itemWidth = ((float) w - (float) (columns - 1) * columnGap) / (float) columns;
    const int rowHeight = (int) itemHeight;
    float x = 0.0f;
    float y = 0.0f;
    for (auto* item : items)
    {
        item->setBounds ((int) x, (int) y, (int) itemWidth, rowHeight);
        x += columnGap + itemWidth;
        if (x >= (float) w)
        {
            x = 0.0f;
            y += rowGap + (float) rowHeight;
        }
    }
    // Runs last, so the plate and the rendered background follow the new size.
    BVPopupView::resized();
}

void BVList::hide()
{
    BVPopupView::hide();
    // A plate click reaches here through the virtual hide as well, so the delegate hears every
    // close.
    if (listDelegate != nullptr)
        listDelegate->listClosed (this);
}

void BVList::buttonClicked (BVButton*) { show(); }

void BVList::itemClicked (BVListItem* item)
{
    // The selection changes first, so the delegate sees the new state.
    selectItem (item->id);
    if (listDelegate != nullptr)
        listDelegate->listItemSelected (this, item);
}

void BVList::selectItem (int32_t id)
{
    for (auto* item : items)
    {
        item->selected = item->id == id;
        item->repaint();
    }
}

void BVList::addItem (BVListItem* item)
{
    item->id = items.size();
    item->delegate = this;
    items.add (item);
    itemPanel.addAndMakeVisible (item);
}
} // namespace lullora
