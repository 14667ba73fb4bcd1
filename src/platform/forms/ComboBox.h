#pragma once

#include "base/TextList.h"
#include "base/TextSource.h"
#include "platform/forms/Control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::forms {

// An editable text with a drop-down list. A sorted box keeps its list in alphabetical order
// (ASCII letters without regard to case) whatever order items are added in.
class ComboBox : public Control {
public:
    ComboBox(Form& form, const ControlDesign& design);

    bool Sorted() const { return Design().Sorted; }

    const std::u16string& Text() const { return text_; }
    // Raises Change when the text really changes.
    void SetText(const std::u16string& text);

    void AddItem(const std::u16string& item);
    // Adds every item, as many AddItem calls do, with one notification. A sorted box sorts them
    // (in O(n log n)) only once something asks for a position.
    void AddItems(const std::vector<std::u16string>& items) { AddItems(TextList(items)); }
    void AddItems(TextList items);
    // The same for texts that stay in their source until something needs them all: counting
    // the list and UserPickItem do not.
    void AddItems(std::unique_ptr<const TextSource> items);
    void RemoveItem(std::int32_t index);  // from 0; throws VbError 5 outside the list
    void Clear();
    std::int32_t ListCount() const {
        return static_cast<std::int32_t>(list_.Size() + (pending_ ? pending_->Size() : 0));
    }
    std::u16string List(std::int32_t index) const;  // from 0; throws VbError 381 outside
    // Item `index` (from 0, within the list), valid until the list changes.
    std::u16string_view ItemView(std::int32_t index) const {
        Settle();
        return list_[static_cast<std::size_t>(index)];
    }
    // A copy of the list.
    std::vector<std::u16string> Items() const;
    // The list item last picked, or -1 once the text was typed or assigned.
    std::int32_t ListIndex() const {
        if (listIndex_ >= 0) Settle();
        return listIndex_;
    }

    // The user typed: the box now holds text. Raises Change when it differs.
    void UserSetText(const std::u16string& text);
    // The user picked list item index (from 0): the text becomes the item and Click is raised,
    // not Change.
    void UserPick(std::int32_t index);
    // The same for the first item equal to `text`; nothing when there is none. Needs no sorted
    // list: a box filled by AddItems is not sorted for it.
    void UserPickItem(std::u16string_view text);

    std::function<void()> OnChange;
    std::function<void()> OnClick;

    void RestoreDesign() override;

private:
    // Takes in the pending items and sorts items added by AddItems into place (a sorted box).
    void Settle() const;
    // Appends the pending items to list_, as they are stored.
    void TakePending() const;
    // Picks item `at` as it is stored, whose text is `item`.
    void Pick(std::size_t at, std::u16string_view item);

    std::u16string text_;
    // The items and the picked one, in list order unless unsorted_: then items added together
    // follow the sorted ones as they came, and listIndex_ is a place among them.
    mutable TextList list_;
    // Items stored after those of list_, still in their source.
    mutable std::unique_ptr<const TextSource> pending_;
    mutable std::int32_t listIndex_ = -1;
    mutable bool unsorted_ = false;
};

}  // namespace tavrolin::forms
