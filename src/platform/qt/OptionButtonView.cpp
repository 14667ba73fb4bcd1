#include "platform/forms/OptionButton.h"
#include "platform/qt/ClickableView.h"
#include "platform/qt/ControlViews.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QRadioButton>

namespace tavrolin::qt {
namespace {

using ModelRadioButton = ModelButton<QRadioButton>;

// An option button is one of a group even though the model, not the toolkit, keeps the group
// exclusive: the toolkit would report it as a check box.
class OptionButtonAccessible : public QAccessibleWidget {
public:
    explicit OptionButtonAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::RadioButton) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = static_cast<const QAbstractButton*>(widget())->isChecked();
        return state;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleOf(const QString&, QObject* object) {
    if (auto* option = dynamic_cast<ModelRadioButton*>(object)) return new OptionButtonAccessible(option);
    return nullptr;
}

class OptionButtonView : public ClickableView<forms::OptionButton> {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override {
        static const bool accessible = (QAccessible::installFactory(AccessibleOf), true);
        (void)accessible;
        auto* option = new ModelRadioButton(parent);
        option->setAutoExclusive(false);
        return option;
    }
    void Show(const forms::Control& control, QWidget& widget, forms::Property property) const override {
        if (property == forms::Property::Value)
            static_cast<QRadioButton&>(widget).setChecked(static_cast<const forms::OptionButton&>(control).Value());
    }
    bool FitsCaption() const override { return true; }
    bool Key(forms::Form&, forms::Control& control, QWidget&, const QKeyEvent& event) const override {
        if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto& option = static_cast<forms::OptionButton&>(control);
        switch (event.key()) {
        case Qt::Key_Down:
        case Qt::Key_Right: option.UserMoveInGroup(true); return true;
        case Qt::Key_Up:
        case Qt::Key_Left: option.UserMoveInGroup(false); return true;
        default: return false;
        }
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::OptionButton>() {
    static const OptionButtonView view;
    return view;
}

}  // namespace tavrolin::qt
