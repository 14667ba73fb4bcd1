#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/FormObserver.h"

#include <functional>

class QObject;
class QWidget;

namespace tavrolin::qt {

// The widget that shows a control of a form model: label, group box, line edit or plain text
// edit, editable combo box, check box, radio button or push button. Check boxes and radio buttons
// never change their own state: the model decides, and the view shows what it decided.
QWidget* CreateControlWidget(const forms::Control& control, QWidget* parent);

// Shows the model's current value of one property of the control on its widget. Setting a
// widget from the model never emits the signals a view forwards as user actions.
void ShowProperty(const forms::Control& control, QWidget& widget, forms::Property property);

// Shows every property of the control.
void ShowControl(const forms::Control& control, QWidget& widget);

// Runs a user action on the control's model and shows the model's state again (the window's own).
using UserAction = std::function<void(forms::Control& control, const std::function<void()>& action)>;

// Hooks the widget's user signals (typing, picking, clicking) to the control through `user`, for
// as long as `context` lives. Each kind of control has its own view that knows its widget.
void ConnectControlWidget(forms::Control& control, QWidget& widget, QObject& context, const UserAction& user);

// What a user action on the control may have changed: its text or its value.
forms::Property EchoedProperty(const forms::Control& control);

}  // namespace tavrolin::qt
