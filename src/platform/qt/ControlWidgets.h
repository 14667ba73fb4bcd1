#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/FormObserver.h"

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

}  // namespace tavrolin::qt
