#include "platform/qt/ControlWidgets.h"

#include "platform/forms/AccessKey.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tavrolin::qt {
namespace {

using forms::ControlKind;
using forms::Property;

QString ToQ(const std::u16string& text) { return QString::fromStdU16String(text); }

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

// An editable combo box as assistive technology sees it: named by its label like every other
// box (the toolkit would name it by its text), its text as its value.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        const auto* combo = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name) return combo->accessibleName();
        if (t == QAccessible::Value) return combo->currentText();
        return QAccessibleWidget::text(t);
    }
};

class ModelComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
};

using ModelCheckBox = ModelButton<QCheckBox>;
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
    if (auto* combo = dynamic_cast<ModelComboBox*>(object)) return new ComboBoxAccessible(combo);
    if (auto* option = dynamic_cast<ModelRadioButton*>(object)) return new OptionButtonAccessible(option);
    return nullptr;
}

// Our accessibility for the controls the toolkit would describe wrongly; installed once.
void InstallAccessibility() {
    static const bool installed = (QAccessible::installFactory(AccessibleOf), true);
    (void)installed;
}

void ShowCaption(const forms::Control& control, QWidget& widget) {
    const QString caption = ToQ(control.Caption());  // Qt marks access keys with '&' too
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        frame->setTitle(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(caption);
        button->setShortcut(QKeySequence());  // access keys go through the form model
    }
    // A captioned control is named by its caption; a label names the box it stands in front of.
    if (control.Kind() != ControlKind::Label)
        widget.setAccessibleName(ToQ(forms::DisplayCaption(control.Caption())));
}

void ShowText(const forms::Control& control, QWidget& widget) {
    if (control.Kind() == ControlKind::ComboBox) {
        auto& combo = static_cast<QComboBox&>(widget);
        const QString text = ToQ(static_cast<const forms::ComboBox&>(control).Text());
        if (combo.currentText() != text) combo.setEditText(text);
        return;
    }
    const auto& box = static_cast<const forms::TextBox&>(control);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget)) {
        QString text = ToQ(box.Text());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (edit->toPlainText() != text) {
            const QSignalBlocker quiet(edit);
            edit->setPlainText(text);
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        const QString text = ToQ(box.Text());
        if (line->text() != text) line->setText(text);
    }
}

void ShowList(const forms::Control& control, QWidget& widget) {
    auto& combo = static_cast<QComboBox&>(widget);
    const auto& box = static_cast<const forms::ComboBox&>(control);
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const std::u16string& item : box.Items()) combo.addItem(ToQ(item));
    combo.setCurrentIndex(box.ListIndex());
    combo.setEditText(ToQ(box.Text()));
}

void ShowValue(const forms::Control& control, QWidget& widget) {
    if (control.Kind() == ControlKind::CheckBox) {
        static constexpr Qt::CheckState States[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        static_cast<QCheckBox&>(widget).setCheckState(States[static_cast<const forms::CheckBox&>(control).Value()]);
    } else if (control.Kind() == ControlKind::OptionButton) {
        static_cast<QRadioButton&>(widget).setChecked(static_cast<const forms::OptionButton&>(control).Value());
    }
}

void ShowRole(const forms::Control& control, QWidget& widget) {
    if (control.Kind() != ControlKind::CommandButton) return;
    static_cast<QPushButton&>(widget).setDefault(static_cast<const forms::CommandButton&>(control).Default());
}

}  // namespace

QWidget* CreateControlWidget(const forms::Control& control, QWidget* parent) {
    InstallAccessibility();
    QWidget* widget = nullptr;
    switch (control.Kind()) {
    case ControlKind::Label: widget = new QLabel(parent); break;
    case ControlKind::Frame: widget = new QGroupBox(parent); break;
    case ControlKind::TextBox:
        if (control.Design().MultiLine) {
            auto* edit = new QPlainTextEdit(parent);
            edit->setTabChangesFocus(true);
            edit->setVerticalScrollBarPolicy(control.Design().VerticalScroll ? Qt::ScrollBarAlwaysOn
                                                                           : Qt::ScrollBarAsNeeded);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            widget = edit;
        } else {
            widget = new QLineEdit(parent);
        }
        break;
    case ControlKind::ComboBox: {
        auto* combo = new ModelComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setMaxVisibleItems(8);
        widget = combo;
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new ModelCheckBox(parent);
        box->setTristate(true);
        widget = box;
        break;
    }
    case ControlKind::OptionButton: {
        auto* option = new ModelRadioButton(parent);
        option->setAutoExclusive(false);
        widget = option;
        break;
    }
    case ControlKind::CommandButton: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        widget = button;
        break;
    }
    }
    QString name = ToQ(control.Name());
    if (control.Index() >= 0) name += QStringLiteral("(%1)").arg(control.Index());
    widget->setObjectName(name);
    return widget;
}

void ShowProperty(const forms::Control& control, QWidget& widget, Property property) {
    switch (property) {
    case Property::Text: ShowText(control, widget); break;
    case Property::List: ShowList(control, widget); break;
    case Property::Value: ShowValue(control, widget); break;
    case Property::Caption: ShowCaption(control, widget); break;
    case Property::Enabled: widget.setEnabled(control.Enabled()); break;
    case Property::Visible: widget.setHidden(!control.Visible()); break;
    case Property::Role: ShowRole(control, widget); break;
    case Property::Focus:
    case Property::Loaded: break;
    }
}

void ShowControl(const forms::Control& control, QWidget& widget) {
    for (Property property : {Property::Caption, Property::List, Property::Text, Property::Value, Property::Enabled,
                              Property::Visible, Property::Role}) {
        const bool applies = property == Property::List ? control.Kind() == ControlKind::ComboBox
                             : property == Property::Text
                                 ? control.Kind() == ControlKind::ComboBox || control.Kind() == ControlKind::TextBox
                                 : true;
        if (applies) ShowProperty(control, widget, property);
    }
}

}  // namespace tavrolin::qt
