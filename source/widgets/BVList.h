#pragma once

// A popup list: a grid of selectable items, laid out in columns inside the
// frame. It tells its delegate which item was chosen and when it closes; what
// follows a choice is the delegate's to decide.

#include "widgets/BVButton.h"
#include "widgets/BVListItem.h"
#include "widgets/BVPopupView.h"

namespace lullora
{
class BVList : public BVPopupView, public BVButton::Delegate, public BVListItem::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void listItemSelected (BVList* list, BVListItem* item) = 0;
        virtual void listClosed (BVList* list) = 0;
    };

    BVList();
    ~BVList() override;

    void resized() override;
    void hide() override;

    // A button whose delegate is the list opens it.
    void buttonClicked (BVButton* button) override;
    void itemClicked (BVListItem* item) override;
    // Marks the item with this id selected and every other one not.
    virtual void selectItem (int32_t id);

    // The list takes ownership; ids follow the order of adding.
    void addItem (BVListItem* item);
    int getNumItems() const noexcept { return items.size(); }
    BVListItem* getItem (int index) const noexcept { return items[index]; }

    int32_t columns = 1;
    float itemHeight = 20.0f; // its whole part is used
    float columnGap = 0.0f;
    float rowGap = 0.0f;
    Delegate* listDelegate = nullptr;
    juce::Component itemPanel;

private:
    juce::OwnedArray<BVListItem> items;
};
} // namespace lullora
