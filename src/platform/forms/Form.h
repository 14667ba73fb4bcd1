#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/FormObserver.h"
#include "platform/forms/FormDesign.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrolin::forms {

class CommandButton;
class WindowSystem;

// A form model: the controls of a FormDesign, its load state, focus and the default and cancel
// buttons. Every load starts from the designed state of every control.
class Form {
public:
    Form(WindowSystem& windows, const FormDesign& design);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const FormDesign& Design() const { return design_; }
    WindowSystem& Windows() const { return windows_; }
    const std::u16string& Caption() const { return caption_; }
    void SetCaption(const std::u16string& caption);

    // Every control, in the order of the design.
    const std::vector<Control*>& Controls() const { return controls_; }
    // The control of that name (and index, for a control array member), or null.
    Control* FindControl(const std::u16string& name, std::int32_t index = -1) const;
    template <class T>
    T& Get(const std::u16string& name, std::int32_t index = -1) const {
        auto* control = dynamic_cast<T*>(FindControl(name, index));
        if (!control) throw std::logic_error("form has no control of that name and kind");
        return *control;
    }

    // The members of a control array by index, from 0 up to the first index without a member.
    template <class T>
    std::vector<T*> GetArray(const std::u16string& name) const {
        std::vector<T*> members;
        for (std::int32_t index = 0; auto* control = dynamic_cast<T*>(FindControl(name, index)); ++index)
            members.push_back(control);
        if (members.empty()) throw std::logic_error("form has no control array of that name and kind");
        return members;
    }

    bool Loaded() const { return loaded_; }
    bool Modal() const { return modal_; }
    // VB Show: loads the window when needed (every control back at its design values, then
    // Load is raised), gives the first tab stop the focus and shows it. A form shown already
    // is only brought to the front.
    void Show(bool modal);
    // VB Unload: raises Unload and takes the window away; the form object stays.
    void Unload();
    // The user closed the window from its title bar.
    void UserClose() { Unload(); }

    std::function<void()> OnLoad;
    std::function<void()> OnUnload;

    // Focus.
    Control* ActiveControl() const { return active_; }
    // The controls the Tab key stops at, in order: those that can take the focus, of an
    // option group only the selected button.
    std::vector<Control*> TabStops() const;
    // The tab stop after (or before) from; the first (last) one when from is null.
    Control* NextTabStop(const Control* from, bool backwards = false) const;
    // The user moved the focus to control (a click, Tab); ignored when it cannot take it.
    void UserFocus(Control& control);
    // The user pressed Alt and key: a label moves the focus to the next tab stop after it,
    // a button is pressed, a check box or option button is focused and clicked, any other
    // control focused. Returns false when no enabled, visible control has that access key.
    bool UserAccessKey(char16_t key);

    // The default and cancel buttons, or null.
    CommandButton* DefaultButton() const;
    CommandButton* CancelButton() const;
    // Enter: presses the focused command button, else the default button.
    void UserPressDefault();
    // Esc: presses the cancel button.
    void UserPressCancel();

    // Observers of every model change (see FormObserver); returns a handle for removing it.
    std::size_t AddObserver(FormObserver observer);
    void RemoveObserver(std::size_t handle);

private:
    friend class Control;
    void Notify(Control* control, Property property);
    void MoveFocus(Control* control);
    void FocusLeaves(const Control& control);
    CommandButton* ButtonWith(bool (CommandButton::*role)() const) const;
    static bool Pressable(const CommandButton* button);

    WindowSystem& windows_;
    FormDesign design_;
    std::u16string caption_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> controls_;
    bool loaded_ = false;
    bool modal_ = false;
    Control* active_ = nullptr;
    std::map<std::size_t, FormObserver> observers_;
    std::size_t nextObserver_ = 1;
};

}  // namespace tavrolin::forms
