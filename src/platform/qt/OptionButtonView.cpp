#include "platform/forms/OptionButton.h"
#include "platform/qt/ClickableView.h"
#include "platform/qt/ControlViews.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>
#include <vector>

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

// The arrows move to the next or previous option button of the group (those of the same
// container that can take the focus, in tab order, round the end) and select it.
bool MoveInGroup(forms::Form& form, forms::Control& option, bool forward) {
    std::vector<forms::Control*> group;
    for (forms::Control* control : form.Controls())
        if (control->Kind() == forms::ControlKind::OptionButton && control->Container() == option.Container() &&
            control->CanFocus())
            group.push_back(control);
    std::ranges::stable_sort(group, {}, &forms::Control::TabIndex);
    const auto at = std::ranges::find(group, &option);
    if (at == group.end() || group.size() < 2) return true;
    const std::ptrdiff_t n = std::ssize(group);
    const std::ptrdiff_t i = at - group.begin();
    auto* next = static_cast<forms::OptionButton*>(group[static_cast<std::size_t>((i + (forward ? 1 : n - 1)) % n)]);
    form.UserFocus(*next);
    next->UserClick();
    return true;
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
    bool Key(forms::Form& form, forms::Control& control, QWidget&, const QKeyEvent& event) const override {
        if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        switch (event.key()) {
        case Qt::Key_Down:
        case Qt::Key_Right: return MoveInGroup(form, control, true);
        case Qt::Key_Up:
        case Qt::Key_Left: return MoveInGroup(form, control, false);
        default: return false;
        }
    }
};

}  // namespace

const ControlView& TheOptionButtonView() {
    static const OptionButtonView view;
    return view;
}

}  // namespace tavrolin::qt
