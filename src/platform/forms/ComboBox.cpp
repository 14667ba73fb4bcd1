#include "platform/forms/ComboBox.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavrolin::forms {
namespace {

// Letters without regard to case. A shared prefix, as names often have, is passed four equal
// characters at a time, and equal characters need no folding.
bool ListOrder(std::u16string_view a, std::u16string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 4 <= common; i += 4) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        // The differing block is left to the loop below, which resumes at i and folds its
        // characters one by one.
        if (x != y) break;
    }
    for (; i < common; ++i) {
        if (a[i] == b[i]) continue;
        const char16_t x = FoldAscii(a[i]);
        const char16_t y = FoldAscii(b[i]);
        if (x != y) return x < y;
    }
    // With the common part equal, the shorter text comes first: "Ann" before "Anna".
    return a.size() < b.size();
}

}  // namespace

ComboBox::ComboBox(Form& form, const ControlDesign& design) : Control(form, design), text_(design.Text) {}

void ComboBox::SetText(const std::u16string& text) {
    // Dropped before the equality test, so setting the same text still clears the pick.
    listIndex_ = -1;
    if (text == text_) return;
    text_ = text;
    Notify(Property::Text);
    if (OnChange) OnChange();
}

void ComboBox::UserSetText(const std::u16string& text) {
    // Keeps the text up to the first line break; with none found, substr takes it whole.
    SetText(text.substr(0, text.find_first_of(u"\r\n")));
}

void ComboBox::TakePending() const {
    if (!pending_) return;
    list_.Append(pending_->Texts());
    pending_.reset();
}

void ComboBox::Settle() const {
    TakePending();
    if (!unsorted_) return;
    // A stable sort puts equal items in the order sorted insertion one by one would, and the
    // picked item is followed to its new place.
    listIndex_ = static_cast<std::int32_t>(list_.StableSort(ListOrder, listIndex_));
    unsorted_ = false;
}

void ComboBox::AddItem(const std::u16string& item) {
    // The binary search below needs a list that is complete and in order.
    Settle();
    std::size_t inserted = list_.Size();
    if (Sorted()) {
        // After the last item that does not sort after it.
        std::size_t low = 0;
        // Adding "B" to "A", "b", "C" tests index 1 (not before "b", low becomes 2), then index 2
        // (before "C"), and inserts at 2.
        while (low < inserted) {
            const std::size_t middle = low + (inserted - low) / 2;
            if (ListOrder(item, list_[middle])) inserted = middle;
            else low = middle + 1;
        }
    }
    list_.Insert(inserted, item);
    // An insertion at or before the picked item moves it down one place; -1 never passes this
    // test.
    if (listIndex_ >= static_cast<std::int32_t>(inserted)) ++listIndex_;
    Notify(Property::List);
}

void ComboBox::AddItems(TextList items) {
    if (items.Empty()) return;
    // Items from an earlier source go in first, which keeps the order of addition that the stable
    // sort relies on for equal items.
    TakePending();
    list_.Append(std::move(items));
    unsorted_ = Sorted();
    Notify(Property::List);
}

void ComboBox::AddItems(std::unique_ptr<const TextSource> items) {
    if (!items || items->Empty()) return;
    TakePending();
    pending_ = std::move(items);
    unsorted_ = Sorted();
    Notify(Property::List);
}

void ComboBox::RemoveItem(std::int32_t index) {
    if (index < 0 || index >= ListCount())
        throw StandardError(vberr::InvalidProcedureCall);
    // The index refers to the settled order, so the sort has to happen before the erase.
    Settle();
    list_.Erase(static_cast<std::size_t>(index));
    // Removing the picked item clears the pick but leaves text_ as it is.
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    Notify(Property::List);
}

void ComboBox::Clear() {
    if (list_.Empty() && !pending_) return;
    list_.Clear();
    pending_.reset();
    listIndex_ = -1;
    unsorted_ = false;
    Notify(Property::List);
}

std::u16string ComboBox::List(std::int32_t index) const {
    if (index < 0 || index >= ListCount()) throw StandardError(vberr::InvalidPropertyArrayIndex);
    return std::u16string(ItemView(index));
}

std::vector<std::u16string> ComboBox::Items() const {
    Settle();
    std::vector<std::u16string> items;
    items.reserve(list_.Size());
    for (std::size_t i = 0; i < list_.Size(); ++i) items.emplace_back(list_[i]);
    return items;
}

void ComboBox::UserPick(std::int32_t index) {
    if (index < 0 || index >= ListCount()) return;
    Settle();
    Pick(static_cast<std::size_t>(index), list_[static_cast<std::size_t>(index)]);
}

// Finds the item without loading the source or sorting. The index it picks is in stored order, and
// Settle later carries it to the item's sorted place.
void ComboBox::UserPickItem(std::u16string_view text) {
    // Of equal items the first stored is the first listed once sorted: the sort is stable.
    const std::size_t found = list_.Find(text);
    if (found < list_.Size()) {
        Pick(found, list_[found]);
        return;
    }
    if (!pending_) return;
    const std::size_t pending = pending_->Find(text);
    // Source items will follow the stored ones: with 3 stored and a match at 1 in the source, the
    // index is 4.
    if (pending < pending_->Size()) Pick(list_.Size() + pending, text);
}

// Sets text_ itself because SetText would reset the index and raise OnChange. Click is raised even
// when the same item is picked again.
void ComboBox::Pick(std::size_t at, std::u16string_view item) {
    listIndex_ = static_cast<std::int32_t>(at);
    if (item != text_) {
        text_ = item;
        Notify(Property::Text);
    }
    if (OnClick) OnClick();
}

void ComboBox::RestoreDesign() {
    Control::RestoreDesign();
    text_ = Design().Text;
    list_.Clear();
    // The waiting source must go as well, or the next Settle would bring its items back.
    pending_.reset();
    listIndex_ = -1;
    unsorted_ = false;
}

}  // namespace tavrolin::forms
