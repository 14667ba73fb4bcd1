/*
 * Shows a command button model on a Qt push button. Clicks travel through ClickableView, while the
 * window's event filter calls MousePress before the button handles the press, so UserMouseDown
 * comes ahead of UserClick. Qt's button and modifier values are translated to the model's
 * constants on the way.
 */
#include "platform/forms/CommandButton.h"
#include "platform/qt/ClickableView.h"
#include "platform/qt/ControlViews.h"

#include <QMouseEvent>
#include <QPushButton>

namespace tavrolin::qt {
namespace {

std::int32_t VbButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton: return forms::vbRightButton;
    case Qt::MiddleButton: return forms::vbMiddleButton;
    // Any button other than right or middle counts as the left one.
    default: return forms::vbLeftButton;
    }
}

// The masks add up: Shift and Ctrl held together give vbShiftMask | vbCtrlMask.
std::int32_t VbShift(Qt::KeyboardModifiers modifiers) {
    std::int32_t shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= forms::vbShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= forms::vbCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= forms::vbAltMask;
    return shift;
}

// A command button: the model's Default is the button's; a press raises MouseDown.
class CommandButtonView : public ClickableView<forms::CommandButton> {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override {
        auto* button = new QPushButton(parent);
        // In a dialog, Qt makes push buttons auto-default, so a focused one could look like the
        // default against the model's Default.
        button->setAutoDefault(false);
        return button;
    }
    void Show(const forms::Control& control, QWidget& widget, forms::Property property) const override {
        if (property == forms::Property::Role)
            static_cast<QPushButton&>(widget).setDefault(static_cast<const forms::CommandButton&>(control).Default());
    }
    void MousePress(forms::Control& control, const QMouseEvent& mouse) const override {
        static_cast<forms::CommandButton&>(control).UserMouseDown(VbButton(mouse.button()), VbShift(mouse.modifiers()));
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::CommandButton>() {
    static const CommandButtonView view;
    return view;
}

}  // namespace tavrolin::qt
