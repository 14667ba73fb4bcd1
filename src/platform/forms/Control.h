#pragma once

#include "platform/forms/FormDesign.h"
#include "platform/forms/FormObserver.h"

#include <cstdint>
#include <string>

namespace tavrolin::forms {

class Form;
class Frame;

// What every control has: identity, place, caption, tab position, enabled and visible state.
// Program assignments (the VB property setters) notify the form's observers and raise the VB
// events synchronously; the User* members of the derived controls are what a view calls.
class Control {
public:
    Control(Form& form, const ControlDesign& design);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return design_.Kind; }
    const std::u16string& Name() const { return design_.Name; }
    std::int32_t Index() const { return design_.Index; }
    const ControlDesign& Design() const { return design_; }
    Form& Parent() const { return form_; }
    // The frame that holds the control, or null when the form holds it.
    Frame* Container() const { return container_; }

    const TwipRect& Rect() const { return design_.Rect; }
    std::int32_t TabIndex() const { return design_.TabIndex; }

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(const std::u16string& caption);
    char16_t AccessKey() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // Labels and frames never take the focus; the others do while they and their frame are
    // enabled and visible.
    bool CanFocus() const;
    // Whether the control is of the kind that can take the focus at all.
    virtual bool TakesFocus() const { return true; }
    // The user pressed Alt and the control's access key: it takes the focus; a button, check box
    // or option button is also clicked, a label or frame hands the focus to the next tab stop.
    virtual void UserAccessKey() { FocusOn(*this); }
    // VB SetFocus: throws VbError 5 when the control cannot take the focus.
    void SetFocus();

    // Back to the designed state, silently: what a new load of the window creates.
    virtual void RestoreDesign();

protected:
    void Notify(Property property);
    // Gives control the form's focus, as the user's action does.
    static void FocusOn(Control& control);

private:
    friend class Form;
    Form& form_;
    ControlDesign design_;
    Frame* container_ = nullptr;
    std::u16string caption_;
    bool enabled_ = true;
    bool visible_ = true;
};

}  // namespace tavrolin::forms
