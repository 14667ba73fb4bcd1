#include "platform/forms/ComboBox.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace tavrolin::forms {
namespace {

// Letters without regard to case. A shared prefix, as names often have, is passed four equal
// characters at a time, and equal characters need no folding.
bool ListOrder(const std::u16string& a, const std::u16string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 4 <= common; i += 4) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y) break;
    }
    for (; i < common; ++i) {
        if (a[i] == b[i]) continue;
        const char16_t x = FoldAscii(a[i]);
        const char16_t y = FoldAscii(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

}  // namespace

ComboBox::ComboBox(Form& form, const ControlDesign& design) : Control(form, design), text_(design.Text) {}

void ComboBox::SetText(const std::u16string& text) {
    listIndex_ = -1;
    if (text == text_) return;
    text_ = text;
    Notify(Property::Text);
    if (OnChange) OnChange();
}

void ComboBox::UserSetText(const std::u16string& text) {
    SetText(text.substr(0, text.find_first_of(u"\r\n")));
}

void ComboBox::AddItem(const std::u16string& item) {
    const auto at = Sorted() ? std::upper_bound(list_.begin(), list_.end(), item, ListOrder) : list_.end();
    // Two statements: begin() must be read after the insertion, which may reallocate.
    const auto position = list_.insert(at, item);
    const auto inserted = position - list_.begin();
    if (listIndex_ >= inserted) ++listIndex_;
    Notify(Property::List);
}

void ComboBox::AddItems(std::vector<std::u16string> items) {
    if (items.empty()) return;
    if (list_.empty()) list_ = std::move(items);
    else list_.insert(list_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    if (Sorted() && listIndex_ < 0) {
        // A stable sort puts equal items in the order sorted insertion one by one would.
        std::stable_sort(list_.begin(), list_.end(), ListOrder);
    } else if (Sorted()) {
        // The same, following the picked item to its new place.
        std::vector<std::size_t> order(list_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::ranges::stable_sort(order, [this](std::size_t a, std::size_t b) { return ListOrder(list_[a], list_[b]); });
        std::vector<std::u16string> sorted;
        sorted.reserve(list_.size());
        std::int32_t picked = -1;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (listIndex_ >= 0 && order[i] == static_cast<std::size_t>(listIndex_)) picked = static_cast<std::int32_t>(i);
            sorted.push_back(std::move(list_[order[i]]));
        }
        list_ = std::move(sorted);
        listIndex_ = picked;
    }
    Notify(Property::List);
}

void ComboBox::RemoveItem(std::int32_t index) {
    if (index < 0 || index >= ListCount())
        throw StandardError(vberr::InvalidProcedureCall);
    list_.erase(list_.begin() + index);
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    Notify(Property::List);
}

void ComboBox::Clear() {
    if (list_.empty()) return;
    list_.clear();
    listIndex_ = -1;
    Notify(Property::List);
}

const std::u16string& ComboBox::List(std::int32_t index) const {
    if (index < 0 || index >= ListCount()) throw StandardError(vberr::InvalidPropertyArrayIndex);
    return list_[static_cast<std::size_t>(index)];
}

void ComboBox::UserPick(std::int32_t index) {
    if (index < 0 || index >= ListCount()) return;
    const std::u16string& item = list_[static_cast<std::size_t>(index)];
    listIndex_ = index;
    if (item != text_) {
        text_ = item;
        Notify(Property::Text);
    }
    if (OnClick) OnClick();
}

void ComboBox::RestoreDesign() {
    Control::RestoreDesign();
    text_ = Design().Text;
    list_.clear();
    listIndex_ = -1;
}

}  // namespace tavrolin::forms
