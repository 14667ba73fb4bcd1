// The real dialog as assistive technology and the eye see it: every control's role and name,
// and every caption inside its rectangle at one font for the whole window.

#include "dialog/frmTavrolin.h"
#include "history/HistoryStore.h"
#include "platform/forms/AccessKey.h"
#include "platform/forms/Form.h"
#include "platform/forms/HeadlessClipboard.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtWindowSystem.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

using namespace tavrolin;
using forms::ControlKind;

// Each test slot runs between its own init and cleanup, so every check starts from a newly loaded
// dialog. The checks walk the model's control list and look at the Qt widget behind each control.
// dialog_ is declared after the window system, clipboard and history it is built on, so it is
// destroyed before them.
class DialogAccessibilityTest : public QObject {
    Q_OBJECT

    qt::QtWindowSystem windows_;
    forms::HeadlessClipboard clipboard_;
    HistoryStore history_;
    std::unique_ptr<frmTavrolin> dialog_;

    // Works only between init and cleanup: the window found for the form is used without a null
    // check.
    QWidget* WidgetOf(const forms::Control& control) { return windows_.WindowOf(dialog_->Window())->WidgetOf(control); }

private slots:
    void init() {
        dialog_ = std::make_unique<frmTavrolin>(windows_, clipboard_, history_);
        // Shown non-modally, because a modal Show would not return until the form was unloaded.
        dialog_->Window().Show(false);
    }
    void cleanup() {
        // The form is unloaded while the dialog object still exists; reset then destroys the
        // dialog itself.
        dialog_->Window().Unload();
        dialog_.reset();
    }

    void everyControlHasItsRoleAndItsCaptionAsName() {
        const forms::Form& form = dialog_->Window();
        for (const forms::Control* control : form.Controls()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(WidgetOf(*control));
            QVERIFY(accessible);
            const QString name = QString::fromStdU16String(control->Name());
            // A control kind the switch does not list keeps NoRole, so the role comparison below
            // fails for any widget that reports a role.
            QAccessible::Role expected = QAccessible::NoRole;
            switch (control->Kind()) {
            case ControlKind::Label: expected = QAccessible::StaticText; break;
            case ControlKind::Frame: expected = QAccessible::Grouping; break;
            case ControlKind::TextBox: expected = QAccessible::EditableText; break;
            case ControlKind::ComboBox: expected = QAccessible::ComboBox; break;
            case ControlKind::CheckBox: expected = QAccessible::CheckBox; break;
            case ControlKind::OptionButton: expected = QAccessible::RadioButton; break;
            case ControlKind::CommandButton: expected = QAccessible::PushButton; break;
            }
            QVERIFY2(accessible->role() == expected, qPrintable(name));
            // A box is named by the label in front of it; a captioned control by its caption.
            std::u16string caption = control->Caption();
            // The label is found through the tab order, not by position: it is the one whose next
            // tab stop is this box. If no label leads here, the box's own caption stays the
            // expected name.
            if (control->Kind() == ControlKind::TextBox || control->Kind() == ControlKind::ComboBox) {
                const auto& controls = form.Controls();
                for (const forms::Control* label : controls)
                    if (label->Kind() == ControlKind::Label && form.NextTabStop(label) == control)
                        caption = label->Caption();
            }
            QCOMPARE(accessible->text(QAccessible::Name), QString::fromStdU16String(forms::DisplayCaption(caption)));
        }
    }

    void everyCaptionFitsAtOneFontForTheWholeWindow() {
        QWidget* window = windows_.WindowOf(dialog_->Window());
        for (const forms::Control* control : dialog_->Window().Controls()) {
            QWidget* widget = WidgetOf(*control);
            QCOMPARE(widget->font(), window->font());  // nothing drawn condensed or smaller
            auto* button = qobject_cast<QAbstractButton*>(widget);
            // Only check boxes, option buttons and labels are measured; other widgets skip the
            // width check but have already passed the font check.
            if (!qobject_cast<QCheckBox*>(widget) && !qobject_cast<QRadioButton*>(widget) &&
                !qobject_cast<QLabel*>(widget))
                continue;
            // button is null for a label, since QLabel is no QAbstractButton, so the label case
            // has to be decided first. For check boxes and option buttons the size hint covers the
            // indicator as well as the text.
            const int needed = qobject_cast<QLabel*>(widget) ? widget->sizeHint().width() : button->sizeHint().width();
            QVERIFY2(needed <= widget->width(), qPrintable(QString::fromStdU16String(control->Caption())));
        }
    }
};

QTEST_MAIN(DialogAccessibilityTest)
#include "DialogAccessibilityTest.moc"
