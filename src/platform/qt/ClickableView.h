#pragma once

#include "platform/qt/ControlView.h"

#include <QAbstractButton>
#include <QKeySequence>

namespace tavrolin::qt {

// The model toggles the value, so a click only reports itself; as in VB, a click anywhere in
// the control's rectangle counts, not only on the box and its caption.
template <class Button>
class ModelButton : public Button {
public:
    using Button::Button;

protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// A check box, option button or command button: its caption is the button's text, and a click
// goes to the model's UserClick.
template <class Model>
class ClickableView : public ControlView {
public:
    void ShowCaption(const forms::Control& control, QWidget& widget) const override {
        auto& button = static_cast<QAbstractButton&>(widget);
        button.setText(ToQ(control.Caption()));  // Qt marks access keys with '&' too
        button.setShortcut(QKeySequence());       // access keys go through the form model
        ControlView::ShowCaption(control, widget);
    }
    void Connect(forms::Control& control, QWidget& widget, QObject& context, const UserAction& user) const override {
        auto& clickable = static_cast<Model&>(control);
        QObject::connect(static_cast<QAbstractButton*>(&widget), &QAbstractButton::clicked, &context,
                         [user, &clickable] { user(clickable, [&] { clickable.UserClick(); }); });
    }
};

}  // namespace tavrolin::qt
