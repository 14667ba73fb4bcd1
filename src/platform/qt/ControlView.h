#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

#include <QString>
#include <Qt>

#include <functional>
#include <string_view>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QObject;
class QWidget;

namespace tavrolin::qt {

// Runs a user action on the control's model and shows the model's state again (the window's own).
using UserAction = std::function<void(forms::Control& control, const std::function<void()>& action)>;

// How one kind of control is shown in a form's window: its widget, the model's properties of
// that kind on it, the widget's user signals back into the model, and the keys and mouse
// presses that it hands to the model itself. Enabled and Visible are shown alike for every kind.
// Each kind has its view in a file of its own (LabelView.cpp, ...); ViewOf picks it.
class ControlView {
public:
    virtual ~ControlView() = default;

    virtual QWidget* Create(const forms::Control& control, QWidget* parent) const = 0;
    // The caption; here it only names the widget for assistive technology.
    virtual void ShowCaption(const forms::Control& control, QWidget& widget) const;
    // A property of the kind's own (text, list, value, role).
    virtual void Show(const forms::Control&, QWidget&, forms::Property) const {}
    // Hooks the widget's user signals (typing, picking, clicking) to the control through `user`,
    // for as long as `context` lives.
    virtual void Connect(forms::Control&, QWidget&, QObject&, const UserAction&) const {}
    // What a user action on the control may have changed, shown again after it.
    virtual forms::Property Echo() const { return forms::Property::Value; }

    // The widgets whose keys, mouse presses and focus are the control's: the widget and any part
    // of it that takes the focus itself.
    virtual std::vector<QWidget*> InputWidgets(QWidget& widget) const { return {&widget}; }
    // Whether other controls are placed inside its widget, which is then made before theirs.
    virtual bool HoldsControls() const { return false; }
    // Whether the window's font must be small enough for the caption to fit the widget.
    virtual bool FitsCaption() const { return false; }
    // Links the widget with the one of the next control in the tab order.
    virtual void LinkToNext(const forms::Control&, QWidget&, const forms::Control&, QWidget&) const {}

    // A key pressed on the control that it handles itself, after the window has taken the
    // form's own (access keys); true when it took the key.
    virtual bool Key(forms::Form&, forms::Control&, QWidget&, const QKeyEvent&) const { return false; }
    // A mouse button pressed on the control; the widget handles the press as well.
    virtual void MousePress(forms::Control&, const QMouseEvent&) const {}
};

// The view of the control's kind.
const ControlView& ViewOf(const forms::Control& control);

// The control's widget, named for the control (its index in brackets for one of an array).
QWidget* CreateControlWidget(const forms::Control& control, QWidget* parent);

// Shows the model's current value of one property of the control on its widget. Setting a
// widget from the model never emits the signals a view forwards as user actions.
void ShowProperty(const forms::Control& control, QWidget& widget, forms::Property property);

// Shows every property of the control.
void ShowControl(const forms::Control& control, QWidget& widget);

inline QString ToQ(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace tavrolin::qt
