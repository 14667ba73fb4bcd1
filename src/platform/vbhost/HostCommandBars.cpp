/*
 * Keeps command bars and their buttons in memory and reports each change to a bar's listener. A
 * bar owns its buttons, while a button refers back only weakly, so the two never keep each other
 * alive. Adding, captioning and deleting all end in the bar's Changed(), which runs after the data
 * is updated, so a listener that reads Buttons() sees the new state.
 */
#include "platform/vbhost/HostCommandBars.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"

#include <algorithm>

namespace tavrolin::vbhost {

HostCommandBarControl::HostCommandBarControl(std::weak_ptr<HostCommandBar> bar) : bar_(std::move(bar)) {}

void HostCommandBarControl::SetCaption(const std::u16string& Caption) {
    caption_ = Caption;
    // After Delete() there is no bar to lock: the caption is still stored, but nobody is notified.
    if (const auto bar = bar_.lock()) bar->Changed();
}

void HostCommandBarControl::Delete() {
    const auto bar = bar_.lock();
    if (!bar) throw VbError(vberr::InvalidProcedureCall, u"The control was already deleted");
    auto& buttons = bar->buttons_;
    const auto it = std::find_if(buttons.begin(), buttons.end(), [this](const auto& b) { return b.get() == this; });
    if (it != buttons.end()) buttons.erase(it);
    // Cutting the link makes a second Delete() throw; the local `bar` still allows the
    // notification below.
    bar_.reset();
    bar->Changed();
}

std::shared_ptr<vbide::CommandBarControl> HostCommandBarControls::Add(vbide::MsoControlType Type) {
    if (Type != vbide::msoControlButton)
        throw StandardError(vberr::InvalidProcedureCall);
    auto control = std::make_shared<HostCommandBarControl>(bar_);
    bar_->buttons_.push_back(control);
    bar_->Changed();
    return control;
}

std::shared_ptr<vbide::CommandBarControls> HostCommandBar::Controls() {
    // Each call makes a new wrapper, but all of them work on this bar's one button list.
    // shared_from_this() needs the bar to be owned by a shared_ptr, as the HostCommandBars
    // constructor arranges.
    return std::make_shared<HostCommandBarControls>(shared_from_this());
}

std::shared_ptr<HostCommandBarControl> HostCommandBar::ButtonCaptioned(const std::u16string& caption) const {
    for (const auto& button : buttons_)
        if (button->Caption() == caption) return button;
    return nullptr;
}

HostCommandBars::HostCommandBars() {
    for (const char16_t* name : {u"Menu Bar", u"Add-Ins", u"Standard", u"Code Window"})
        bars_.push_back(std::make_shared<HostCommandBar>(name));
}

std::shared_ptr<vbide::CommandBar> HostCommandBars::Item(const std::u16string& Name) {
    if (auto bar = Bar(Name)) return bar;
    throw StandardError(vberr::InvalidProcedureCall);
}

std::shared_ptr<HostCommandBar> HostCommandBars::Bar(const std::u16string& name) const {
    for (const auto& bar : bars_)
        if (TextEquals(bar->Name(), name)) return bar;
    return nullptr;
}

}  // namespace tavrolin::vbhost
