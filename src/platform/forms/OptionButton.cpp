#include "platform/forms/OptionButton.h"

#include "platform/forms/Form.h"

#include <algorithm>
#include <vector>

namespace tavrolin::forms {

OptionButton::OptionButton(Form& form, const ControlDesign& design) : Control(form, design), value_(design.Value != 0) {}

void OptionButton::SetValue(bool value) {
    if (value == value_) return;
    if (!value) {
        value_ = false;
        Notify(Property::Value);
        return;
    }
    Select();
    if (OnClick) OnClick(Index());
}

void OptionButton::UserClick() {
    if (!Enabled() || !Visible()) return;
    if (!value_) Select();
    if (OnClick) OnClick(Index());
}

void OptionButton::UserMoveInGroup(bool forward) {
    std::vector<OptionButton*> group;
    for (Control* control : Parent().Controls())
        if (auto* option = dynamic_cast<OptionButton*>(control);
            option && option->Container() == Container() && option->CanFocus())
            group.push_back(option);
    std::ranges::stable_sort(group, {}, &Control::TabIndex);
    const auto at = std::ranges::find(group, this);
    if (at == group.end() || group.size() < 2) return;
    const std::ptrdiff_t n = std::ssize(group);
    const std::ptrdiff_t i = at - group.begin();
    OptionButton* next = group[static_cast<std::size_t>((i + (forward ? 1 : n - 1)) % n)];
    Parent().UserFocus(*next);
    next->UserClick();
}

void OptionButton::Select() {
    for (Control* other : Parent().Controls()) {
        auto* option = dynamic_cast<OptionButton*>(other);
        // Equal container pointers make a group; null on both sides means both sit directly on the
        // form.
        if (option && option != this && option->Container() == Container() && option->value_) {
            option->value_ = false;
            option->Notify(Property::Value);
        }
    }
    value_ = true;
    Notify(Property::Value);
}

void OptionButton::RestoreDesign() {
    Control::RestoreDesign();
    // Leaves the rest of the group alone, since the form restores every control on load.
    value_ = Design().Value != 0;
}

}  // namespace tavrolin::forms
