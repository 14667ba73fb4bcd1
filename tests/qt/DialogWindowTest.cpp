// The dialog "Add New Property Procedure" as a real window, run on its own (no IDE: Copy is the
// delivery and the default button).

#include "dialog/frmTavrolin.h"
#include "history/HistoryStore.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/vbhost/Host.h"
#include "../testing/DialogDoubles.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

using namespace tavrolin;

namespace {

// `DialogWindowTest screenshot FILE` (under an X server): the dialog as the IDE shows it for a
// class module, filled in, saved as a PNG image.
int Screenshot(int argc, char** argv) {
    // Widgets need a QApplication. main comes here before creating its own, so there is just one
    // in the process.
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const std::string module = folder.filePath(QStringLiteral("Counter.cls")).toStdString();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the host opens it.
    std::ofstream(module, std::ios::binary) << "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                                               "Attribute VB_Name = \"Counter\"\r\nOption Explicit\r\n";
    vbhost::Host host;
    host.Open(module);
    qt::QtWindowSystem windows;
    RecordingClipboard clipboard;
    HistoryStore history;
    HidingOwner owner;
    frmTavrolin dialog(windows, clipboard, history);
    // Both are set before Show, so the dialog already has its IDE and its owner when it loads. The
    // tests below leave VBInstance unset, which gives the dialog run on its own.
    dialog.VBInstance = host.Vbe();
    dialog.Connect = &owner;
    forms::Form& form = dialog.Window();
    form.Show(false);
    form.Get<forms::ComboBox>(u"cboName").UserSetText(u"Count");
    auto& types = form.Get<forms::ComboBox>(u"cboDataType");
    // The type is looked up by its text, so the picture does not depend on the order of the list.
    for (std::int32_t i = 0; i < types.ListCount(); ++i)
        if (types.List(i) == u"Long") types.UserPick(i);
    form.Get<forms::TextBox>(u"txtInitValue").UserSetText(u"0");
    form.Get<forms::TextBox>(u"txtDescription").UserSetText(u"Number of items counted so far");
    form.Get<forms::TextBox>(u"txtInitValue").SetFocus();
    QWidget* window = windows.WindowOf(form);
    if (!QTest::qWaitForWindowExposed(window)) return 1;
    // qWait keeps the event loop running, so pending layout and paint work is done before the
    // window is grabbed.
    QTest::qWait(300);
    // main requires exactly three arguments for this mode, so argv[2] exists. The grab comes
    // before Unload, which takes the window away; the exit code is 1 if the image could not be
    // written.
    const bool saved = window->grab().save(QString::fromLocal8Bit(argv[2]), "PNG");
    form.Unload();
    return saved ? 0 : 1;
}

}  // namespace

// Drives the dialog through its real widgets and checks the result in the model, the widgets, the
// clipboard double and the owner double. Window system, history and dialog are built anew for each
// test, while clipboard_ and owner_ live as long as the class and are reset by hand in init.
class DialogWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qt::QtWindowSystem> windows_;
    RecordingClipboard clipboard_;
    std::unique_ptr<HistoryStore> history_;
    HidingOwner owner_;
    std::unique_ptr<frmTavrolin> dialog_;

    forms::Form& Form() { return dialog_->Window(); }
    // An index of -1 asks for a control that is not part of a control array; optScope needs its
    // real index. A wrong name ends the run in qFatal, so the returned reference always refers to
    // a control.
    forms::Control& Control(const char16_t* name, std::int32_t index = -1) {
        forms::Control* control = Form().FindControl(name, index);
        if (!control) qFatal("no control %s", QString::fromStdU16String(name).toUtf8().constData());
        return *control;
    }
    // Returns null once the form is unloaded, which the tests use as proof that the window is
    // gone.
    qt::FormWindow* Window() { return windows_->WindowOf(Form()); }
    QWidget* Widget(const char16_t* name, std::int32_t index = -1) { return Window()->WidgetOf(Control(name, index)); }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // Keys go to the focused widget, as a user's would, so some widget must have the focus; init
    // waits for the active window for this reason.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
    }
    // Handles combo boxes and text boxes only: any control that is not a combo box is cast to
    // TextBox.
    std::u16string Text(const char16_t* name) {
        forms::Control& control = Control(name);
        if (control.Kind() == forms::ControlKind::ComboBox) return static_cast<forms::ComboBox&>(control).Text();
        return static_cast<forms::TextBox&>(control).Text();
    }

private slots:
    void init() {
        // The window system and history come first, because the dialog is constructed on
        // references to them.
        windows_ = std::make_unique<qt::QtWindowSystem>();
        history_ = std::make_unique<HistoryStore>();
        clipboard_.Text.clear();
        owner_.Hides = 0;
        dialog_ = std::make_unique<frmTavrolin>(*windows_, clipboard_, *history_);
        dialog_->Connect = &owner_;
        Form().Show(false);
        QVERIFY(Window());
        // Until the window is active there may be no focus widget, and the key helpers would have
        // no target.
        QVERIFY(QTest::qWaitForWindowActive(Window()));
    }

    void cleanup() {
        // Teardown runs against the order of construction: the form is unloaded, then the dialog
        // goes, then the window system it was built on.
        Form().Unload();
        dialog_.reset();
        windows_.reset();
    }

    void clientSizeAndRectanglesAt96Dpi() {
        QCOMPARE(Window()->size(), QSize(447, 400));
        QCOMPARE(Window()->windowTitle(), QStringLiteral("Add New Property Procedure"));
        for (forms::Control* control : Form().Controls()) {
            // An inch has 1440 twips, so at 96 dpi one pixel is 15 twips: a control 3135 twips
            // wide is 209 pixels wide.
            const forms::TwipRect& r = control->Rect();
            QCOMPARE(Window()->WidgetOf(*control)->geometry(),
                     QRect(r.Left / 15, r.Top / 15, r.Width / 15, r.Height / 15));
        }
        // A few by their pixels; option buttons sit inside their frame.
        QCOMPARE(Widget(u"cboName")->geometry(), QRect(8, 24, 209, 21));
        QCOMPARE(Widget(u"txtDescription")->geometry(), QRect(8, 304, 337, 89));
        QCOMPARE(Widget(u"Frame2")->geometry(), QRect(232, 152, 209, 121));
        // The option's rectangle is relative to its parent. At (8, 96) in a frame at (232, 152) it
        // appears at (240, 248) in the coordinates the frame itself is placed in.
        QCOMPARE(Widget(u"optScope", 3)->parentWidget(), Widget(u"Frame2"));
        QCOMPARE(Widget(u"optScope", 3)->geometry(), QRect(8, 96, 73, 17));
        // QRect::right() is left + width - 1, so one is added to get the outer edge: 449 against a
        // client width of 447, or 2 pixels of 15 twips.
        QCOMPARE(Widget(u"chkDefault")->geometry().right() + 1, 449);  // 30 twips past the client area
    }

    void accessKeysReachTheirInputs_data() {
        // Each row becomes a separate run of accessKeysReachTheirInputs with its own init and
        // cleanup, so no row inherits the focus left by another.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("input");
        QTest::newRow("Alt+N") << int(Qt::Key_N) << QStringLiteral("cboName");
        QTest::newRow("Alt+A") << int(Qt::Key_A) << QStringLiteral("txtArguments");
        QTest::newRow("Alt+M") << int(Qt::Key_M) << QStringLiteral("txtVariable");
        QTest::newRow("Alt+V") << int(Qt::Key_V) << QStringLiteral("txtInitValue");
        QTest::newRow("Alt+T") << int(Qt::Key_T) << QStringLiteral("cboDataType");
        QTest::newRow("Alt+E") << int(Qt::Key_E) << QStringLiteral("txtDescription");
    }

    void accessKeysReachTheirInputs() {
        QFETCH(int, key);
        QFETCH(QString, input);
        // The dialog opens with the focus in cboName, so without this move the Alt+N row would
        // pass even if the key did nothing.
        static_cast<forms::CommandButton&>(Control(u"cmdCancel")).SetFocus();
        Key(Qt::Key(key), Qt::AltModifier);
        QCOMPARE(Focused(), Widget(input.toStdU16String().c_str()));
        // Checked in the model too, because the Qt focus and the form's ActiveControl have to
        // agree.
        QCOMPARE(Form().ActiveControl()->Name(), input.toStdU16String());
    }

    void tabFromCancelReachesKeepOpenUnlessPrivateIsSelected() {
        static_cast<forms::CommandButton&>(Control(u"cmdCancel")).SetFocus();
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), Widget(u"chkKeepOpen"));

        // Selecting Private turns optScope 3 into a tab stop between Cancel and chkKeepOpen;
        // before that, Tab passes over it.
        QTest::mouseClick(Widget(u"optScope", 3), Qt::LeftButton);
        QCOMPARE(dialog_->SelectedScope(), Scope::Private);
        static_cast<forms::CommandButton&>(Control(u"cmdCancel")).SetFocus();
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), Widget(u"optScope", 3));
        Key(Qt::Key_Tab);
        QCOMPARE(Focused(), Widget(u"chkKeepOpen"));
    }

    void typingCountShowsTheMemberVariable() {
        QCOMPARE(Focused(), Widget(u"cboName"));
        QTest::keyClicks(Focused(), QStringLiteral("Count"));
        QCOMPARE(Text(u"cboName"), std::u16string(u"Count"));
        // The variable name must show up in both the line edit and the model, since one could be
        // updated without the other.
        QCOMPARE(static_cast<QLineEdit*>(Widget(u"txtVariable"))->text(), QStringLiteral("m_Count"));
        QCOMPARE(Text(u"txtVariable"), std::u16string(u"m_Count"));
    }

    void enterPressesTheDefaultButtonAlsoInTheDescription() {
        QTest::keyClicks(Focused(), QStringLiteral("Count"));
        static_cast<forms::TextBox&>(Control(u"txtDescription")).SetFocus();
        QTest::keyClicks(Focused(), QStringLiteral("Number"));
        // Ctrl+Enter puts a line break into the description, stored in the model as CR LF, and
        // leaves the form loaded. Plain Enter in the same box goes to the default button instead.
        Key(Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(Focused(), QStringLiteral("of items"));
        QCOMPARE(Text(u"txtDescription"), std::u16string(u"Number\r\nof items"));
        QVERIFY(Form().Loaded());
        Key(Qt::Key_Return);  // Copy is the default button on its own
        QVERIFY(!Form().Loaded());
        QVERIFY(clipboard_.Text.find(u"Property Get Count()") != std::u16string::npos);
        QVERIFY(clipboard_.Text.find(u"Number") != std::u16string::npos);
        // The dialog object is still alive here; only its form is unloaded and its window gone.
        QVERIFY(!Window());
    }

    void escPressesCancel() {
        QTest::keyClicks(Focused(), QStringLiteral("Count"));
        Key(Qt::Key_Escape);
        // Cancel has to tell the owner exactly once, unload the form and leave the clipboard
        // empty.
        QCOMPARE(owner_.Hides, 1);
        QVERIFY(!Form().Loaded());
        QVERIFY(clipboard_.Text.empty());
    }

    void shiftClickOnCopyRemembers() {
        QTest::keyClicks(Focused(), QStringLiteral("Count"));
        QTest::mouseClick(Widget(u"cmdCopy"), Qt::LeftButton, Qt::ShiftModifier);
        // Read after the click has unloaded the form, so the remember flag must outlast the
        // window.
        QVERIFY(dialog_->RememberOnClick());
        QVERIFY(history_->Records().Contains(u"Count"));
        QVERIFY(!Form().Loaded());
    }

    void refusedNameShowsTheWarningAndFocusesTheNameBox() {
        QString text, title;
        // Minus one is no message box icon, so the comparison below fails if the box never
        // appeared.
        int icon = -1;
        // Queued before the click, because the click does not return while the modal box is open.
        // The timer fires inside the box's own event loop, copies what it shows and then closes
        // it, so the captured locals are still in scope.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(Widget(u"cmdCopy"), Qt::LeftButton);
        QCOMPARE(icon, int(QMessageBox::Warning));
        QCOMPARE(title, QStringLiteral("Tavrolin"));
        QVERIFY2(text.contains(QStringLiteral("valid property name")), qPrintable(text));
        QVERIFY(Form().Loaded());
        // The name box has the window's focus; it gets the keys once the window is active again.
        QCOMPARE(Form().ActiveControl(), &Control(u"cboName"));
        QCOMPARE(Window()->focusWidget(), Widget(u"cboName"));
    }
};

int main(int argc, char** argv) {
    // The screenshot mode is recognised before any QApplication exists, because Screenshot creates
    // its own. Other argument lists go on to the test runner.
    if (argc == 3 && std::string_view(argv[1]) == "screenshot") return Screenshot(argc, argv);
    QApplication app(argc, argv);
    DialogWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "DialogWindowTest.moc"
