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

QString ToQ(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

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

// How one kind of control is shown: its widget, the model's own properties of that kind on it,
// and the widget's user signals back into the model. Caption, Enabled and Visible are common.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual QWidget* Create(const forms::Control& control, QWidget* parent) const = 0;
    virtual void Show(const forms::Control&, QWidget&, Property) const {}
    virtual void Connect(forms::Control&, QWidget&, QObject&, const UserAction&) const {}
    // What a user action on the control may have changed, shown again after it.
    virtual Property Echo() const { return Property::Value; }
};

class LabelView : public ControlView {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override { return new QLabel(parent); }
};

class FrameView : public ControlView {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override { return new QGroupBox(parent); }
};

class TextBoxView : public ControlView {
public:
    QWidget* Create(const forms::Control& control, QWidget* parent) const override {
        if (!control.Design().MultiLine) return new QLineEdit(parent);
        auto* edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(true);
        edit->setVerticalScrollBarPolicy(control.Design().VerticalScroll ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAsNeeded);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return edit;
    }
    void Show(const forms::Control& control, QWidget& widget, Property property) const override {
        if (property != Property::Text) return;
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
    void Connect(forms::Control& control, QWidget& widget, QObject& context, const UserAction& user) const override {
        auto& box = static_cast<forms::TextBox&>(control);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget)) {
            QObject::connect(edit, &QPlainTextEdit::textChanged, &context, [user, &box, edit] {
                user(box, [&] { box.UserSetText(edit->toPlainText().toStdU16String()); });
            });
        } else {
            QObject::connect(static_cast<QLineEdit*>(&widget), &QLineEdit::textEdited, &context,
                             [user, &box](const QString& text) {
                                 user(box, [&] { box.UserSetText(text.toStdU16String()); });
                             });
        }
    }
    Property Echo() const override { return Property::Text; }
};

class ComboBoxView : public ControlView {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override {
        auto* combo = new ModelComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setMaxVisibleItems(8);
        return combo;
    }
    void Show(const forms::Control& control, QWidget& widget, Property property) const override {
        auto& combo = static_cast<QComboBox&>(widget);
        const auto& box = static_cast<const forms::ComboBox&>(control);
        if (property == Property::Text) {
            const QString text = ToQ(box.Text());
            if (combo.currentText() != text) combo.setEditText(text);
        } else if (property == Property::List) {
            const QSignalBlocker quiet(&combo);
            combo.clear();
            for (std::int32_t i = 0; i < box.ListCount(); ++i) combo.addItem(ToQ(box.ItemView(i)));
            combo.setCurrentIndex(box.ListIndex());
            combo.setEditText(ToQ(box.Text()));
        }
    }
    void Connect(forms::Control& control, QWidget& widget, QObject& context, const UserAction& user) const override {
        auto& box = static_cast<forms::ComboBox&>(control);
        auto* combo = static_cast<QComboBox*>(&widget);
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, &context, [user, &box](const QString& text) {
            user(box, [&] { box.UserSetText(text.toStdU16String()); });
        });
        QObject::connect(combo, &QComboBox::activated, &context,
                         [user, &box](int index) { user(box, [&] { box.UserPick(index); }); });
    }
    Property Echo() const override { return Property::Text; }
};

// A check box, option button or command button: a click goes to the model's UserClick.
template <class Model>
class ClickableView : public ControlView {
public:
    void Connect(forms::Control& control, QWidget& widget, QObject& context, const UserAction& user) const override {
        auto& clickable = static_cast<Model&>(control);
        QObject::connect(static_cast<QAbstractButton*>(&widget), &QAbstractButton::clicked, &context,
                         [user, &clickable] { user(clickable, [&] { clickable.UserClick(); }); });
    }
};

class CheckBoxView : public ClickableView<forms::CheckBox> {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override {
        auto* box = new ModelCheckBox(parent);
        box->setTristate(true);
        return box;
    }
    void Show(const forms::Control& control, QWidget& widget, Property property) const override {
        if (property != Property::Value) return;
        static constexpr Qt::CheckState States[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        static_cast<QCheckBox&>(widget).setCheckState(States[static_cast<const forms::CheckBox&>(control).Value()]);
    }
};

class OptionButtonView : public ClickableView<forms::OptionButton> {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override {
        auto* option = new ModelRadioButton(parent);
        option->setAutoExclusive(false);
        return option;
    }
    void Show(const forms::Control& control, QWidget& widget, Property property) const override {
        if (property == Property::Value)
            static_cast<QRadioButton&>(widget).setChecked(static_cast<const forms::OptionButton&>(control).Value());
    }
};

class CommandButtonView : public ClickableView<forms::CommandButton> {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        return button;
    }
    void Show(const forms::Control& control, QWidget& widget, Property property) const override {
        if (property == Property::Role)
            static_cast<QPushButton&>(widget).setDefault(static_cast<const forms::CommandButton&>(control).Default());
    }
};

const ControlView& ViewOf(const forms::Control& control) {
    static const LabelView label;
    static const FrameView frame;
    static const TextBoxView textBox;
    static const ComboBoxView comboBox;
    static const CheckBoxView checkBox;
    static const OptionButtonView optionButton;
    static const CommandButtonView commandButton;
    static const ControlView* const views[] = {&label, &frame, &textBox, &comboBox, &checkBox, &optionButton,
                                               &commandButton};
    static_assert(static_cast<int>(ControlKind::Label) == 0 && static_cast<int>(ControlKind::CommandButton) == 6,
                  "the views are in the order of ControlKind");
    return *views[static_cast<std::size_t>(control.Kind())];
}

}  // namespace

QWidget* CreateControlWidget(const forms::Control& control, QWidget* parent) {
    InstallAccessibility();
    QWidget* widget = ViewOf(control).Create(control, parent);
    QString name = ToQ(control.Name());
    if (control.Index() >= 0) name += QStringLiteral("(%1)").arg(control.Index());
    widget->setObjectName(name);
    return widget;
}

void ShowProperty(const forms::Control& control, QWidget& widget, Property property) {
    switch (property) {
    case Property::Caption: ShowCaption(control, widget); break;
    case Property::Enabled: widget.setEnabled(control.Enabled()); break;
    case Property::Visible: widget.setHidden(!control.Visible()); break;
    default: ViewOf(control).Show(control, widget, property); break;
    }
}

void ShowControl(const forms::Control& control, QWidget& widget) {
    for (Property property : {Property::Caption, Property::List, Property::Text, Property::Value, Property::Enabled,
                              Property::Visible, Property::Role})
        ShowProperty(control, widget, property);
}

void ConnectControlWidget(forms::Control& control, QWidget& widget, QObject& context, const UserAction& user) {
    ViewOf(control).Connect(control, widget, context, user);
}

forms::Property EchoedProperty(const forms::Control& control) { return ViewOf(control).Echo(); }

}  // namespace tavrolin::qt
