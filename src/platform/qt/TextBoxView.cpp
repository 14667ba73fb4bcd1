#include "platform/forms/TextBox.h"
#include "platform/qt/ControlViews.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace tavrolin::qt {
namespace {

// A text box: a line edit, or a plain text edit for a multi-line box.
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
    void Show(const forms::Control& control, QWidget& widget, forms::Property property) const override {
        if (property != forms::Property::Text) return;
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
    forms::Property Echo() const override { return forms::Property::Text; }
    // Ctrl+Enter breaks the line of a multi-line box; Enter alone is the form's.
    bool Key(forms::Form&, forms::Control& control, QWidget& widget, const QKeyEvent& event) const override {
        const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
        if (!IsEnterKey(event.key()) || !control.Design().MultiLine || (modifiers & Qt::AltModifier) ||
            !(modifiers & Qt::ControlModifier))
            return false;
        static_cast<QPlainTextEdit&>(widget).insertPlainText(QStringLiteral("\n"));
        return true;
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::TextBox>() {
    static const TextBoxView view;
    return view;
}

}  // namespace tavrolin::qt
