// The Qt view of a form model: geometry, keys routed through the model, user actions into the
// model and model changes onto the widgets, message boxes, modal showing.

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtWindowSystem.h"
#include "testing/WindowFormDesign.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

using namespace tavrolin;

class FormWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qt::QtWindowSystem> windows_;
    std::unique_ptr<forms::Form> form_;
    std::vector<std::string> events_;

    forms::TextBox& txtName() { return form_->Get<forms::TextBox>(u"txtName"); }
    forms::TextBox& txtNotes() { return form_->Get<forms::TextBox>(u"txtNotes"); }
    forms::ComboBox& cboType() { return form_->Get<forms::ComboBox>(u"cboType"); }
    forms::CheckBox& chkFlag() { return form_->Get<forms::CheckBox>(u"chkFlag"); }
    forms::OptionButton& optKind(int i) { return form_->Get<forms::OptionButton>(u"optKind", i); }
    forms::CommandButton& cmdOK() { return form_->Get<forms::CommandButton>(u"cmdOK"); }
    forms::CommandButton& cmdCancel() { return form_->Get<forms::CommandButton>(u"cmdCancel"); }

    qt::FormWindow* Window() const { return windows_->WindowOf(*form_); }
    template <class W = QWidget>
    W* Widget(forms::Control& control) const {
        return qobject_cast<W*>(Window()->WidgetOf(control));
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    // Keys go where a user's keys go: to the widget with the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
    }
    void ExpectEvents(std::vector<std::string> expected) {
        QCOMPARE(events_, expected);
        events_.clear();
    }

private slots:
    void init() {
        windows_ = std::make_unique<qt::QtWindowSystem>();
        form_ = std::make_unique<forms::Form>(*windows_, testing::WindowFormDesign());
        events_.clear();
        txtName().OnChange = [this] { events_.push_back("txtName_Change"); };
        txtNotes().OnChange = [this] { events_.push_back("txtNotes_Change"); };
        cboType().OnChange = [this] { events_.push_back("cboType_Change"); };
        cboType().OnClick = [this] { events_.push_back("cboType_Click"); };
        chkFlag().OnClick = [this] { events_.push_back("chkFlag_Click"); };
        for (int i = 0; i < 3; ++i)
            optKind(i).OnClick = [this](std::int32_t index) { events_.push_back("optKind_Click " + std::to_string(index)); };
        cmdOK().OnMouseDown = [this](std::int32_t button, std::int32_t shift, float, float) {
            events_.push_back("cmdOK_MouseDown " + std::to_string(button) + " " + std::to_string(shift));
        };
        cmdOK().OnClick = [this] { events_.push_back("cmdOK_Click"); };
        cmdCancel().OnClick = [this] { events_.push_back("cmdCancel_Click"); };
        form_->Show(false);
        QVERIFY(Window());
        QVERIFY(QTest::qWaitForWindowActive(Window()));
    }

    void cleanup() {
        form_->Unload();
        form_.reset();
        windows_.reset();
    }

    void windowAndControlsSitAtTheirTwipsAt96Dpi() {
        QCOMPARE(Window()->size(), QSize(300, 200));
        QCOMPARE(Window()->minimumSize(), Window()->maximumSize());
        QCOMPARE(Window()->windowTitle(), QStringLiteral("Test Form"));
        const Qt::WindowFlags flags = Window()->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);  // no taskbar entry
        for (forms::Control* control : form_->Controls()) {
            const forms::TwipRect& r = control->Rect();
            QCOMPARE(Widget(*control)->geometry(), QRect(r.Left / 15, r.Top / 15, r.Width / 15, r.Height / 15));
        }
        QCOMPARE(Widget(optKind(0))->parentWidget(), Widget(*form_->FindControl(u"fraKind")));
        QCOMPARE(Focused(), Widget(txtName()));  // the first tab stop
    }

    void otherDpiScalesTwipsToo() {
        const qt::FormWindow window(*form_, qt::TwipScale{144.0, 120.0});
        QCOMPARE(window.size(), QSize(450, 250));
        QCOMPARE(window.WidgetOf(cmdOK())->geometry(), QRect(228, 200, 99, 31));  // 2280,2400,990,375 twips
    }

    void typingAndPickingReachTheModelOnce() {
        QTest::keyClicks(Focused(), QStringLiteral("ab"));
        QCOMPARE(txtName().Text(), std::u16string(u"ab"));
        ExpectEvents({"txtName_Change", "txtName_Change"});

        for (const char16_t* item : {u"Long", u"Byte", u"Integer"}) cboType().AddItem(item);
        auto* combo = Widget<QComboBox>(cboType());
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QStringLiteral("Byte"));
        QCOMPARE(combo->itemText(2), QStringLiteral("Long"));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), combo);
        Key(Qt::Key_Down);  // picks the first item, as a click in the list does
        QCOMPARE(cboType().Text(), std::u16string(u"Byte"));
        ExpectEvents({"cboType_Click"});
        QTest::keyClicks(Focused(), QStringLiteral("s"));
        QCOMPARE(cboType().Text(), std::u16string(u"Bytes"));
        ExpectEvents({"cboType_Change"});

        // Enter in a dropped-down list picks the item; it does not press the default button.
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(cboType().Text(), std::u16string(u"Integer"));
        ExpectEvents({"cboType_Click"});
    }

    void modelChangesShowWithoutRaisingEventsAgain() {
        txtName().SetText(u"Count");
        txtNotes().SetText(u"one\r\ntwo");
        chkFlag().SetValue(forms::vbGrayed);
        optKind(1).SetValue(true);
        cboType().SetText(u"Variant");
        ExpectEvents({"txtName_Change", "txtNotes_Change", "chkFlag_Click", "optKind_Click 1", "cboType_Change"});
        QCOMPARE(Widget<QLineEdit>(txtName())->text(), QStringLiteral("Count"));
        QCOMPARE(Widget<QPlainTextEdit>(txtNotes())->toPlainText(), QStringLiteral("one\ntwo"));
        QCOMPARE(Widget<QCheckBox>(chkFlag())->checkState(), Qt::PartiallyChecked);
        QVERIFY(Widget<QRadioButton>(optKind(1))->isChecked());
        QVERIFY(!Widget<QRadioButton>(optKind(0))->isChecked());
        QCOMPARE(Widget<QComboBox>(cboType())->currentText(), QStringLiteral("Variant"));

        cmdOK().SetEnabled(false);
        cmdCancel().SetVisible(false);
        cmdCancel().SetCaption(u"Close");
        QVERIFY(!Widget(cmdOK())->isEnabled());
        QVERIFY(Widget(cmdCancel())->isHidden());
        QCOMPARE(Widget<QPushButton>(cmdCancel())->text(), QStringLiteral("Close"));
        cmdCancel().SetDefault(true);
        QVERIFY(Widget<QPushButton>(cmdCancel())->isDefault());
        QVERIFY(!Widget<QPushButton>(cmdOK())->isDefault());
        ExpectEvents({});
    }

    void clicksOnCheckAndOptionButtonsGoThroughTheModel() {
        chkFlag().SetValue(forms::vbGrayed);
        events_.clear();
        QTest::mouseClick(Widget(chkFlag()), Qt::LeftButton);
        QCOMPARE(chkFlag().Value(), forms::vbChecked);  // grayed becomes checked
        QCOMPARE(Widget<QCheckBox>(chkFlag())->checkState(), Qt::Checked);
        QTest::mouseClick(Widget(optKind(0)), Qt::LeftButton);  // already selected: stays, clicks
        QVERIFY(Widget<QRadioButton>(optKind(0))->isChecked());
        ExpectEvents({"chkFlag_Click", "optKind_Click 0"});
        Key(Qt::Key_Down);  // arrows move within the group and select
        QVERIFY(optKind(1).Value());
        QCOMPARE(Focused(), Widget(optKind(1)));
        ExpectEvents({"optKind_Click 1"});
    }

    // Arrows go round the group in tab order and select: Right and Down forward, Left and Up back.
    void arrowsGoRoundTheOptionGroup() {
        const struct {
            int from;
            Qt::Key key;
            int to;
        } cases[] = {{0, Qt::Key_Right, 1}, {1, Qt::Key_Right, 2}, {2, Qt::Key_Right, 0}, {1, Qt::Key_Down, 2},
                     {0, Qt::Key_Left, 2},  {2, Qt::Key_Left, 1},  {1, Qt::Key_Up, 0},    {0, Qt::Key_Up, 2}};
        for (const auto& c : cases) {
            optKind(c.from).SetValue(true);
            optKind(c.from).SetFocus();
            QCOMPARE(Focused(), Widget(optKind(c.from)));
            events_.clear();
            Key(c.key);
            QVERIFY2(optKind(c.to).Value(), qPrintable(QStringLiteral("from %1, key %2").arg(c.from).arg(c.key)));
            QCOMPARE(Focused(), Widget(optKind(c.to)));
            ExpectEvents({"optKind_Click " + std::to_string(c.to)});
        }
    }

    void tabStopsAtTheSelectedOptionOnly() {
        std::vector<QWidget*> visited;
        for (int i = 0; i < 6; ++i) {
            Key(Qt::Key_Tab);
            visited.push_back(Focused());
        }
        const std::vector<QWidget*> expected{Widget(cboType()),   Widget(chkFlag()), Widget(optKind(0)),
                                             Widget(txtNotes()),  Widget(cmdOK()),   Widget(cmdCancel())};
        QCOMPARE(visited, expected);
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), Widget(txtName()));
        Key(Qt::Key_Backtab);
        QCOMPARE(Focused(), Widget(cmdCancel()));
        QCOMPARE(form_->ActiveControl(), static_cast<forms::Control*>(&cmdCancel()));
    }

    void accessKeysEnterAndEscGoThroughTheModel() {
        cmdOK().SetFocus();
        Key(Qt::Key_N, Qt::AltModifier);
        QCOMPARE(Focused(), Widget(txtName()));
        Key(Qt::Key_F, Qt::AltModifier);
        QCOMPARE(chkFlag().Value(), forms::vbChecked);
        ExpectEvents({"chkFlag_Click"});
        Key(Qt::Key_O, Qt::AltModifier);
        ExpectEvents({"cmdOK_Click"});

        txtName().SetFocus();
        Key(Qt::Key_Return);
        txtNotes().SetFocus();
        QTest::keyClicks(Focused(), QStringLiteral("a"));
        Key(Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(Focused(), QStringLiteral("b"));
        QCOMPARE(txtNotes().Text(), std::u16string(u"a\r\nb"));
        Key(Qt::Key_Enter, Qt::KeypadModifier);
        Key(Qt::Key_Escape);
        cmdCancel().SetFocus();
        Key(Qt::Key_Return);  // a focused button is pressed by Enter
        ExpectEvents({"cmdOK_Click", "txtNotes_Change", "txtNotes_Change", "txtNotes_Change", "cmdOK_Click",
                      "cmdCancel_Click", "cmdCancel_Click"});
    }

    void mousePressOnAButtonReportsShift() {
        QTest::mouseClick(Widget(cmdOK()), Qt::LeftButton, Qt::ShiftModifier);
        QTest::mouseClick(Widget(cmdOK()), Qt::LeftButton);
        ExpectEvents({"cmdOK_MouseDown 1 1", "cmdOK_Click", "cmdOK_MouseDown 1 0", "cmdOK_Click"});
        QCOMPARE(Focused(), Widget(cmdOK()));
    }

    void messageBoxesByStyle_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::newRow("exclamation") << 48 << int(QMessageBox::Warning);
        QTest::newRow("critical") << 16 << int(QMessageBox::Critical);
    }

    void messageBoxesByStyle() {
        QFETCH(int, style);
        QFETCH(int, icon);
        QString title, text;
        int seenIcon = -1;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            seenIcon = box->icon();
            QCOMPARE(box->buttons().size(), 1);
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(windows_->MsgBox(u"Failed\r\r[ErrorCode = 5]", static_cast<forms::VbMsgBoxStyle>(style), u""), forms::vbOK);
        QCOMPARE(title, QStringLiteral("Tavrolin"));
        QCOMPARE(text, QStringLiteral("Failed\n\n[ErrorCode = 5]"));
        QCOMPARE(seenIcon, icon);
    }

    void closingOrUnloadingTakesTheWindowAway() {
        bool unloaded = false;
        form_->OnUnload = [&] { unloaded = true; };
        QPointer<qt::FormWindow> window = Window();
        window->close();  // the title bar's close button
        QVERIFY(unloaded);
        QVERIFY(!form_->Loaded());
        QVERIFY(!Window());
        QTRY_VERIFY(window.isNull());

        // Modal: Show returns once the form is unloaded, not when a message box over it closes.
        bool loadedAfterBox = false;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
            windows_->MsgBox(u"Refused", forms::vbExclamation, u"Tavrolin");
            QTimer::singleShot(50, [&] {
                loadedAfterBox = form_->Loaded();
                QTest::keyClick(Window(), Qt::Key_Escape);
            });
        });
        cmdCancel().OnClick = [&] { form_->Unload(); };
        form_->Show(true);
        QVERIFY(loadedAfterBox);
        QVERIFY(!form_->Loaded());
    }
};

QTEST_MAIN(FormWindowTest)
#include "FormWindowTest.moc"
