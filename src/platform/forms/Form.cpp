/*
 * Builds the controls from a design and handles what concerns more than one of them: loading,
 * focus, tab order, access keys and the Enter and Esc buttons. The controls are created once; Show
 * returns them to the design, raises Load and hands the form to the window system, while Unload
 * clears the load state and keeps the objects. User actions end in a control's own handler or in
 * MoveFocus. Views learn of changes through Notify, which calls the observers synchronously.
 */
#include "platform/forms/Form.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/WindowSystem.h"

#include <algorithm>
#include <utility>

namespace tavrolin::forms {
namespace {

std::unique_ptr<Control> MakeControl(Form& form, const ControlDesign& design) {
    switch (design.Kind) {
    case ControlKind::Label: return std::make_unique<Label>(form, design);
    case ControlKind::Frame: return std::make_unique<Frame>(form, design);
    case ControlKind::TextBox: return std::make_unique<TextBox>(form, design);
    case ControlKind::ComboBox: return std::make_unique<ComboBox>(form, design);
    case ControlKind::CheckBox: return std::make_unique<CheckBox>(form, design);
    case ControlKind::OptionButton: return std::make_unique<OptionButton>(form, design);
    case ControlKind::CommandButton: return std::make_unique<CommandButton>(form, design);
    }
    throw std::logic_error("unknown control kind");
}

char16_t UpperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Controls ordered by tab index, ties in design order.
std::vector<Control*> InTabOrder(const std::vector<Control*>& controls) {
    std::vector<Control*> ordered = controls;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
    return ordered;
}

}  // namespace

Form::Form(WindowSystem& windows, const FormDesign& design) : windows_(windows), design_(design), caption_(design.Caption) {
    for (const ControlDesign& controlDesign : design_.Controls) {
        if (FindControl(controlDesign.Name, controlDesign.Index))
            throw std::logic_error("two controls of a form share a name and index");
        owned_.push_back(MakeControl(*this, controlDesign));
        controls_.push_back(owned_.back().get());
    }
    // Containers are linked in a second pass because a frame may come later in the design than the
    // controls it holds. The lookup uses index -1, so a frame that is a control array member is
    // not found and the constructor throws.
    for (Control* control : controls_) {
        const std::u16string& container = control->Design().Container;
        if (container.empty()) continue;
        control->container_ = dynamic_cast<Frame*>(FindControl(container));
        if (!control->container_) throw std::logic_error("a control's container is not a frame of the form");
    }
}

// A form that goes away while shown takes its window along; no event is raised any more.
Form::~Form() {
    if (loaded_) windows_.UnloadForm(*this);
}

void Form::SetCaption(const std::u16string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Notify(nullptr, Property::Caption);
}

Control* Form::FindControl(const std::u16string& name, std::int32_t index) const {
    for (Control* control : controls_)
        if (control->Name() == name && control->Index() == index) return control;
    return nullptr;
}

void Form::Show(bool modal) {
    if (loaded_) {
        windows_.BringToFront(*this);
        return;
    }
    caption_ = design_.Caption;
    for (Control* control : controls_) control->RestoreDesign();
    active_ = nullptr;
    loaded_ = true;
    Notify(nullptr, Property::Loaded);
    if (OnLoad) OnLoad();
    if (!loaded_) return;  // unloaded by its own Load
    // Set before ShowForm, which may run the whole modal session before it returns.
    modal_ = modal;
    // A Load handler that set the focus itself keeps it; otherwise the first tab stop gets it, or
    // nothing when there is none.
    if (!active_) MoveFocus(NextTabStop(nullptr));
    windows_.ShowForm(*this, modal);
}

void Form::Unload() {
    if (!loaded_) return;
    // The handler still sees a loaded form with its focus, as the state is cleared only
    // afterwards.
    if (OnUnload) OnUnload();
    loaded_ = false;
    modal_ = false;
    active_ = nullptr;
    Notify(nullptr, Property::Loaded);
    windows_.UnloadForm(*this);
}

// The first pass notes which groups have a selected option button, with a null frame standing for
// the group directly on the form. The second walks the tab order: a group with a selection adds
// only what is selected, and nothing if that cannot take the focus; a group without one adds its
// first focusable button.
std::vector<Control*> Form::TabStops() const {
    std::vector<Control*> stops;
    std::vector<const Frame*> groupsWithSelection;
    for (const Control* control : controls_)
        if (const auto* option = dynamic_cast<const OptionButton*>(control); option && option->Value())
            groupsWithSelection.push_back(control->Container());
    std::vector<const Frame*> groupsSeen;
    for (Control* control : InTabOrder(controls_)) {
        if (!control->CanFocus()) continue;
        if (const auto* option = dynamic_cast<const OptionButton*>(control)) {
            const Frame* group = control->Container();
            const bool hasSelection = std::ranges::find(groupsWithSelection, group) != groupsWithSelection.end();
            if (hasSelection ? !option->Value()
                             : std::ranges::find(groupsSeen, group) != groupsSeen.end())
                continue;
            groupsSeen.push_back(group);
        }
        stops.push_back(control);
    }
    return stops;
}

Control* Form::NextTabStop(const Control* from, bool backwards) const {
    std::vector<Control*> stops = TabStops();
    if (stops.empty()) return nullptr;
    if (backwards) std::ranges::reverse(stops);
    if (!from) return stops.front();
    const auto at = std::ranges::find(stops, from);
    if (at != stops.end()) return (at + 1 == stops.end()) ? stops.front() : *(at + 1);
    // Here from is no stop itself, such as a label or a control just disabled, so its tab index
    // decides. With stops at 1, 4 and 6 and from at 3, forwards gives 4; backwards the list runs
    // 6, 4, 1 and gives 1.
    for (Control* stop : stops)
        if (backwards ? stop->TabIndex() < from->TabIndex() : stop->TabIndex() > from->TabIndex()) return stop;
    return stops.front();
}

void Form::UserFocus(Control& control) {
    if (control.CanFocus()) MoveFocus(&control);
}

bool Form::UserAccessKey(char16_t key) {
    key = UpperAscii(key);
    for (Control* control : InTabOrder(controls_)) {
        // CanFocus would not do here: it is false for labels and frames, whose access keys pass
        // the focus on.
        if (control->AccessKey() != key || !control->Enabled() || !control->Visible()) continue;
        if (control->Container() && !(control->Container()->Enabled() && control->Container()->Visible())) continue;
        control->UserAccessKey();
        return true;
    }
    return false;
}

CommandButton* Form::DefaultButton() const { return ButtonWith(&CommandButton::Default); }

CommandButton* Form::CancelButton() const { return ButtonWith(&CommandButton::Cancel); }

// The first match in design order wins, which matters when a design gives several buttons the same
// role, since only the setters clear the others.
CommandButton* Form::ButtonWith(bool (CommandButton::*role)() const) const {
    for (Control* control : controls_)
        if (auto* button = dynamic_cast<CommandButton*>(control); button && (button->*role)()) return button;
    return nullptr;
}

bool Form::Pressable(const CommandButton* button) { return button && button->CanFocus(); }

void Form::UserPressDefault() {
    if (auto* button = dynamic_cast<CommandButton*>(active_)) {
        button->UserClick();
        return;
    }
    if (CommandButton* button = DefaultButton(); Pressable(button)) button->UserClick();
}

void Form::UserPressCancel() {
    if (CommandButton* button = CancelButton(); Pressable(button)) button->UserClick();
}

std::size_t Form::AddObserver(FormObserver observer) {
    const std::size_t handle = nextObserver_++;
    observers_.emplace(handle, std::move(observer));
    return handle;
}

void Form::RemoveObserver(std::size_t handle) { observers_.erase(handle); }

// An observer removed during a round is still called in that round, and one added waits for the
// next change.
void Form::Notify(Control* control, Property property) {
    // A copy, so that an observer may add or remove observers.
    const auto observers = observers_;
    for (const auto& [handle, observer] : observers)
        if (observer) observer(control, property);
}

void Form::MoveFocus(Control* control) {
    if (control == active_) return;
    active_ = control;
    Notify(control, Property::Focus);
}

// Runs after the control was disabled or hidden, so it is no longer a tab stop and its tab index
// decides. With stops at 1 and 5, a control at 2 passes the focus to 5 and one at 7 wraps round to
// 1; with no stops left the form has no active control.
void Form::FocusLeaves(const Control& control) {
    if (active_ != &control) return;
    Control* next = NextTabStop(&control);
    MoveFocus(next == &control ? nullptr : next);
}

}  // namespace tavrolin::forms
