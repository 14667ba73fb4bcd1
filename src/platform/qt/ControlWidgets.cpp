#include "platform/qt/ControlWidgets.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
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

// Layouts in twips were made for VB's narrow dialog font. A caption that the toolkit's font
// makes wider than its check box or option button is drawn condensed, then smaller, so that it
// is not cut off.
void FitCaption(QAbstractButton& button) {
    if (button.width() <= 0) return;
    const QFont base = button.parentWidget() ? button.parentWidget()->font() : button.font();
    QString plain = button.text();
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    button.setFont(base);
    const int overhead = button.sizeHint().width() - button.fontMetrics().horizontalAdvance(plain);
    QFont font = base;
    for (int stretch : {int(QFont::SemiCondensed), int(QFont::Condensed)}) {
        if (QFontMetrics(font).horizontalAdvance(plain) + overhead <= button.width()) break;
        font.setStretch(stretch);
    }
    while (QFontMetrics(font).horizontalAdvance(plain) + overhead > button.width() && font.pointSizeF() > 6.5)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    button.setFont(font);
}

// The model toggles the value, so a click only reports itself; as in VB, a click anywhere in
// the control's rectangle counts, not only on the box and its caption.
template <class Button>
class ModelButton : public Button {
public:
    using Button::Button;

protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
    void resizeEvent(QResizeEvent* event) override {
        Button::resizeEvent(event);
        FitCaption(*this);
    }
};

using ModelCheckBox = ModelButton<QCheckBox>;
using ModelRadioButton = ModelButton<QRadioButton>;

void ShowCaption(const forms::Control& control, QWidget& widget) {
    const QString caption = ToQ(control.Caption());  // Qt marks access keys with '&' too
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        frame->setTitle(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(caption);
        button->setShortcut(QKeySequence());  // access keys go through the form model
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) FitCaption(*button);
    }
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
        auto* combo = new QComboBox(parent);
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
