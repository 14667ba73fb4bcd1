// The workbench's object windows, offscreen, with real key and mouse events: a form drawn from its
// Begin blocks at the file's twip places (the kinds the control views draw, the others as named
// boxes), F7 and Shift+F7 between code and object, View Code and View Object in the project
// window, and a double click opening or creating the default event procedure.

#include "platform/os/Files.h"
#include "platform/qt/Twips.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/FormPicture.h"
#include "platform/workbench/ObjectWindow.h"
#include "platform/workbench/ProjectExplorer.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/WorkbenchProject.h"
#include "testing/ModuleText.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>

using namespace tavrolin;

namespace {

// A form of our own: a timer and a list box (kinds the views do not draw), an option button
// array inside a frame, a caption with quotes in it and one kept in the .frx.
const std::string kShelf =
    "VERSION 5.00\r\n"
    "Begin VB.Form frmShelf \r\n"
    "   Caption         =   \"Shelf \"\"Main\"\"\"\r\n"
    "   ClientHeight    =   3000\r\n"
    "   ClientWidth     =   4000\r\n"
    "   Begin VB.Timer tmrTick \r\n"
    "      Interval        =   1000\r\n"
    "      Left            =   3600\r\n"
    "      Top             =   2520\r\n"
    "   End\r\n"
    "   Begin VB.Frame fraSize \r\n"
    "      Caption         =   \"Size\"\r\n"
    "      Height          =   1215\r\n"
    "      Left            =   120\r\n"
    "      Top             =   120\r\n"
    "      Width           =   1935\r\n"
    "      Begin VB.OptionButton optSize \r\n"
    "         Caption         =   \"Small\"\r\n"
    "         Height          =   255\r\n"
    "         Index           =   0\r\n"
    "         Left            =   120\r\n"
    "         Top             =   240\r\n"
    "         Width           =   1455\r\n"
    "      End\r\n"
    "      Begin VB.OptionButton optSize \r\n"
    "         Caption         =   \"Large\"   'the bigger one\r\n"
    "         Height          =   255\r\n"
    "         Index           =   1\r\n"
    "         Left            =   120\r\n"
    "         Top             =   600\r\n"
    "         Width           =   1455\r\n"
    "      End\r\n"
    "   End\r\n"
    "   Begin VB.ListBox lstBooks \r\n"
    "      BeginProperty Font \r\n"
    "         Height          =   99\r\n"
    "      EndProperty\r\n"
    "      Height          =   1035\r\n"
    "      Left            =   2160\r\n"
    "      Top             =   120\r\n"
    "      Width           =   1695\r\n"
    "   End\r\n"
    "   Begin VB.Label lblNote \r\n"
    "      Caption         =   $\"frmShelf.frx\":0000\r\n"
    "      Height          =   255\r\n"
    "      Left            =   2160\r\n"
    "      Top             =   2160\r\n"
    "      Width           =   1215\r\n"
    "   End\r\n"
    "   Begin VB.CheckBox chkLent \r\n"
    "      Caption         =   \"Lent\"\r\n"
    "      Height          =   255\r\n"
    "      Left            =   120\r\n"
    "      Top             =   1560\r\n"
    "      Width           =   1455\r\n"
    "   End\r\n"
    "End\r\n" +
    tavrolin::testing::FormAttributes("frmShelf") +
    "Option Explicit\r\n";

}  // namespace

class WorkbenchObjectWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        project_ = testing::ExampleProjectIn(home_, {{"frmShelf.frm", kShelf, "Form=frmShelf.frm"}});
        host_ = std::make_unique<vbhost::Host>();
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(window_->Open(project_));
    }
    void cleanup() { testing::CloseDiscarding(window_, host_); }

    // The example's form: caption, client size and each control where the file puts it, drawn
    // by its view; Shift+F7 from its code window shows it, F7 goes back.
    void theFormIsDrawnAtItsTwipPlacesAndF7SwitchesBack() {
        workbench::CodeWindow* code = testing::OpenFocused(*window_, *host_, u"frmMain");
        QVERIFY(code);
        QTest::keyClick(code->Editor(), Qt::Key_F7, Qt::ShiftModifier);
        workbench::ObjectWindow* object = Shown();
        QVERIFY(object);
        QCOMPARE(object->Caption()->text(), QStringLiteral("Library \u2013 Loans"));
        const qt::TwipScale scale = qt::ScreenTwipScale();
        QCOMPARE(object->Surface()->size(), scale.Size(4680, 2415));
        auto* lend = qobject_cast<QPushButton*>(object->ControlWidget(QStringLiteral("cmdLend")));
        QVERIFY(lend);
        QCOMPARE(lend->text(), QStringLiteral("&Lend"));
        QCOMPARE(lend->geometry(), scale.Rect({3360, 1920, 1215, 375}));
        QVERIFY(qobject_cast<QLineEdit*>(object->ControlWidget(QStringLiteral("txtTitle"))));
        QCOMPARE(object->ControlWidget(QStringLiteral("lblTitle"))->geometry(), scale.Rect({120, 150, 855, 255}));
        // Read-only: no control takes the keyboard.
        QCOMPARE(object->ControlWidget(QStringLiteral("txtTitle"))->focusPolicy(), Qt::NoFocus);
        QTest::keyClick(window_.get(), Qt::Key_F7);
        QTRY_COMPARE(window_->ActiveCodeWindow(), code);
        QTest::keyClick(code->Editor(), Qt::Key_F7, Qt::ShiftModifier);
        QCOMPARE(Shown(), object);  // the same window again
        QCOMPARE(window_->Tabs()->count(), 2);
    }

    // A form of our own: the other kinds as named boxes, an array inside its frame at the
    // frame's place plus its own, the caption's doubled quotes and trailing comment read.
    void otherKindsAreNamedBoxesAndContainersAddTheirPlace() {
        workbench::ObjectWindow* object = window_->OpenObjectWindow(host_->Project()->ComponentNamed(u"frmShelf"));
        QVERIFY(object);
        QCOMPARE(object->Caption()->text(), QStringLiteral("Shelf \"Main\""));
        const qt::TwipScale scale = qt::ScreenTwipScale();
        auto* large = qobject_cast<QRadioButton*>(object->ControlWidget(QStringLiteral("optSize"), 1));
        QVERIFY(large);
        QCOMPARE(large->text(), QStringLiteral("Large"));
        QCOMPARE(large->geometry().topLeft(), scale.Rect({240, 720, 1455, 255}).topLeft());
        QVERIFY(qobject_cast<QGroupBox*>(object->ControlWidget(QStringLiteral("fraSize"))));
        QVERIFY(qobject_cast<QCheckBox*>(object->ControlWidget(QStringLiteral("chkLent"))));
        auto* list = qobject_cast<QLabel*>(object->ControlWidget(QStringLiteral("lstBooks")));
        QVERIFY(list);
        QCOMPARE(list->text(), QStringLiteral("lstBooks"));
        QCOMPARE(list->geometry(), scale.Rect({2160, 120, 1695, 1035}));  // the font's Height not taken
        auto* timer = qobject_cast<QLabel*>(object->ControlWidget(QStringLiteral("tmrTick")));
        QVERIFY(timer && !timer->size().isEmpty());
    }

    // A double click opens the default event procedure, creating it with the event's
    // parameters (Index first for an array) when the module has none; the form's own is Load.
    void aDoubleClickOpensTheDefaultEventProcedure_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("heading");
        QTest::newRow("option array") << "optSize" << 1 << "Private Sub optSize_Click(Index As Integer)";
        QTest::newRow("timer") << "tmrTick" << -1 << "Private Sub tmrTick_Timer()";
        QTest::newRow("list box") << "lstBooks" << -1 << "Private Sub lstBooks_Click()";
        QTest::newRow("check box") << "chkLent" << -1 << "Private Sub chkLent_Click()";
        QTest::newRow("frame") << "fraSize" << -1 << "Private Sub fraSize_DragDrop(Source As Control, X As Single, Y As Single)";
        QTest::newRow("the form") << "" << -1 << "Private Sub Form_Load()";
    }
    void aDoubleClickOpensTheDefaultEventProcedure() {
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, heading);
        const auto shelf = host_->Project()->ComponentNamed(u"frmShelf");
        workbench::ObjectWindow* object = window_->OpenObjectWindow(shelf);
        QVERIFY(object);
        // Near a control's bottom left corner (the frame's middle is its buttons'); for the form,
        // a place no control covers.
        const QRect place = control.isEmpty() ? QRect() : object->ControlWidget(control, index)->geometry();
        const QPoint at = control.isEmpty() ? QPoint(object->Surface()->width() - 2, 2)
                                            : place.bottomLeft() + QPoint(3, -3);
        QTest::mouseDClick(object->Surface(), Qt::LeftButton, {}, at);
        workbench::CodeWindow* code = window_->ActiveCodeWindow();
        QVERIFY(code && code->Component() == shelf);
        const QTextBlock caret = code->Editor()->textCursor().block();
        QCOMPARE(caret.previous().text(), heading);
        QCOMPARE(caret.next().text(), QStringLiteral("End Sub"));
        QVERIFY(window_->isWindowModified());
        // Once there, the same double click goes to it rather than adding another.
        const int lines = shelf->Module()->CountOfLines();
        window_->Tabs()->setCurrentWidget(object);
        QTest::mouseDClick(object->Surface(), Qt::LeftButton, {}, at);
        QCOMPARE(shelf->Module()->CountOfLines(), lines);
        QCOMPARE(window_->ActiveCodeWindow()->Editor()->textCursor().block().text(), heading);
    }

    // The example's button has its Click already: the caret goes to its heading.
    void aDoubleClickGoesToAnExistingProcedure() {
        const auto form = host_->Project()->ComponentNamed(u"frmMain");
        workbench::ObjectWindow* object = window_->OpenObjectWindow(form);
        QVERIFY(object);
        const std::string before = form->Module()->Serialize();
        QTest::mouseDClick(object->Surface(), Qt::LeftButton, {},
                           object->ControlWidget(QStringLiteral("cmdLend"))->geometry().center());
        QVERIFY(window_->ActiveCodeWindow());
        QCOMPARE(window_->ActiveCodeWindow()->Editor()->textCursor().block().text(), QStringLiteral("Private Sub cmdLend_Click()"));
        QCOMPARE(form->Module()->Serialize(), before);
    }

    // The project window's View Object and View Code act on its selection; a class has no
    // object window.
    void theProjectWindowViewsCodeAndObject() {
        auto* tools = window_->findChild<QToolBar*>(QStringLiteral("ProjectTools"));
        QVERIFY(tools);
        const auto button = [&](const char* name) {
            for (QAction* action : tools->actions())
                if (action->objectName() == QLatin1String(name)) return qobject_cast<QToolButton*>(tools->widgetForAction(action));
            return static_cast<QToolButton*>(nullptr);
        };
        QVERIFY(button("ViewObjectButton") && button("ViewCodeButton"));
        Select(u"CBook");
        QTest::mouseClick(button("ViewObjectButton"), Qt::LeftButton);
        QCOMPARE(window_->Tabs()->count(), 0);
        Select(u"frmShelf");
        QTest::mouseClick(button("ViewObjectButton"), Qt::LeftButton);
        QVERIFY(Shown() && Shown()->Component()->Name() == u"frmShelf");
        Select(u"CBook");
        QTest::mouseClick(button("ViewCodeButton"), Qt::LeftButton);
        QVERIFY(window_->ActiveCodeWindow() && window_->ActiveCodeWindow()->Component()->Name() == u"CBook");
    }

    void theBeginBlocksGiveEachControlItsContainer() {
        const workbench::FormPicture picture = workbench::ReadFormPicture(
            QString::fromLatin1(kShelf.substr(0, kShelf.find("Attribute"))).split(QStringLiteral("\r\n")));
        QCOMPARE(picture.name, QStringLiteral("frmShelf"));
        QCOMPARE(picture.controls.size(), std::size_t{7});
        QCOMPARE(picture.controls[2].container, 1);
        QCOMPARE(picture.controls[2].index, 0);
        // A caption kept in the .frx is not shown as its reference.
        QCOMPARE(picture.controls[5].name, QStringLiteral("lblNote"));
        QCOMPARE(picture.controls[5].caption, QString());
    }

private:
    workbench::ObjectWindow* Shown() const { return qobject_cast<workbench::ObjectWindow*>(window_->Tabs()->currentWidget()); }

    void Select(const std::u16string& name) {
        workbench::ProjectExplorer& explorer = *window_->Explorer();
        QTreeWidgetItem* item = explorer.ItemOf(*host_->Project()->ComponentNamed(name));
        QVERIFY(item);
        explorer.scrollToItem(item);
        QTest::mouseClick(explorer.viewport(), Qt::LeftButton, {}, explorer.visualItemRect(item).center());
        QCOMPARE(explorer.currentItem(), item);
    }

    QTemporaryDir home_;
    std::filesystem::path project_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

QTEST_MAIN(WorkbenchObjectWindowTest)
#include "WorkbenchObjectWindowTest.moc"
