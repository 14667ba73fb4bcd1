#pragma once

#include <functional>

namespace tavrolin::forms {

class Control;

// What changed in a form model. A view listens to these to show model changes; they are
// separate from the VB events, so reacting to them never raises an event a second time.
enum class Property {
    Text,      // text box or combo box text
    List,      // combo box list
    Value,     // check box, option button
    Caption,   // control or form caption
    Enabled,
    Visible,
    Role,      // command button default / cancel
    Focus,     // the form's active control (control: the one that now has the focus, or none)
    Loaded,    // the form was loaded (every control is back at its design values) or unloaded
};

// control is null for a change of the form itself.
using FormObserver = std::function<void(Control* control, Property property)>;

}  // namespace tavrolin::forms
