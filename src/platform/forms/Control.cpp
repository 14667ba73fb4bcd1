/*
 * Holds the state common to all controls and reports real changes through the form. Setters ignore
 * an equal value, store a new one and then notify, so observers read the new state. RestoreDesign
 * notifies nobody; the form announces the whole load once.
 */
#include "platform/forms/Control.h"

#include "base/VbError.h"
#include "platform/forms/AccessKey.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"

namespace tavrolin::forms {

Control::Control(Form& form, const ControlDesign& design)
    : form_(form), design_(design), caption_(design.Caption), enabled_(design.Enabled), visible_(design.Visible) {}

void Control::SetCaption(const std::u16string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Notify(Property::Caption);
}

char16_t Control::AccessKey() const { return forms::AccessKey(caption_); }

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Notify(Property::Enabled);
    // The flag must be cleared by now: the form picks the next tab stop through CanFocus, which
    // would otherwise still offer this control.
    if (!enabled_) form_.FocusLeaves(*this);
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Notify(Property::Visible);
    if (!visible_) form_.FocusLeaves(*this);
}

bool Control::CanFocus() const {
    if (!TakesFocus()) return false;
    if (container_ && !(container_->Enabled() && container_->Visible())) return false;
    return enabled_ && visible_;
}

void Control::SetFocus() {
    if (!CanFocus()) throw StandardError(vberr::InvalidProcedureCall);
    form_.MoveFocus(this);
}

void Control::RestoreDesign() {
    caption_ = design_.Caption;
    enabled_ = design_.Enabled;
    visible_ = design_.Visible;
}

void Control::Notify(Property property) { form_.Notify(this, property); }

// Gives derived classes, which are not friends of Form, a way to its private MoveFocus; CanFocus
// is not asked.
void Control::FocusOn(Control& control) { control.form_.MoveFocus(&control); }

}  // namespace tavrolin::forms
