// Undo and Redo in the workbench's code windows, offscreen, with real key events: an edit and its
// undo give back the module's bytes exactly, the hidden attribute lines included.

#include "addin/Addin.h"
#include "platform/os/Files.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/AddInsMenu.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/DialogDoubles.h"
#include "testing/ModuleText.h"
#include "testing/DialogWindowLookup.h"
#include "testing/WorkbenchProject.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <random>

using namespace tavrolin;

namespace {

// The same id registers the add-in in init() and connects it in the Insert test, so both must use
// this constant.
constexpr char16_t kProgId[] = u"Tavrolin.Connect";

std::string Read(const std::filesystem::path& path) { return ReadFileBytes(path); }

// A form whose WithEvents variables carry hidden help-id lines.
const std::string kForm =
    "VERSION 5.00\r\n"
    "Begin VB.Form frmShelf \r\n"
    "   Caption         =   \"Shelf\"\r\n"
    "   ClientHeight    =   2415\r\n"
    "End\r\n" +
    tavrolin::testing::FormAttributes("frmShelf") +
    "Option Explicit\r\n"
    "\r\n"
    "Private WithEvents m_Books As CBook\r\n"
    "Attribute m_Books.VB_VarHelpID = -1\r\n"
    "Private WithEvents m_Loans As CLoans\r\n"
    "Attribute m_Loans.VB_VarHelpID = -1\r\n"
    "Private WithEvents m_Member As CMember\r\n"
    "Attribute m_Member.VB_VarHelpID = -1\r\n"
    "\r\n"
    "Private Sub Form_Load()\r\n"
    "    Caption = \"Shelf\"\r\n"
    "End Sub\r\n";

// A class with lines ended by LF and a last line without a line end.
const std::string kMixedEnds =
    tavrolin::testing::ClassHeader("CShelf") +
        "Option Explicit\n"
    "Private m_Size As Long\r\n"
    "Attribute m_Size.VB_VarDescription = \"How many\"\n"
    "Public Property Get Size() As Long\r\n"
    "Attribute Size.VB_Description = \"The size\"\r\n"
    "Attribute Size.VB_UserMemId = 0\n"
    "    Size = m_Size\r\n"
    "End Property\r\n"
    "Public Function Count() As Long\r\n"
    "Attribute Count.VB_Description = \"Counted\"\r\n"
    "End Function";

}  // namespace

// Each test opens a module in a code window, changes it by key or through the add-in interface,
// and compares bytes from Serialize() or from the saved file. Bytes are the measure because the
// editor's text shows neither the hidden attribute lines nor whether a line ended in LF or CRLF.
class WorkbenchUndoTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, and skips that run if a check
    // here fails. The directory home_ is shared by all of them, while the project, host and window
    // are set up again.
    void init() {
        QVERIFY(home_.isValid());
        project_ = tavrolin::testing::ExampleProjectIn(
            home_, {{"frmShelf.frm", kForm, "Form=frmShelf.frm"}, {"CShelf.cls", kMixedEnds, "Class=CShelf; CShelf.cls"}});
        // The old window was built on *host_, so it has to go before the next line replaces that
        // host.
        window_.reset();
        host_ = std::make_unique<vbhost::Host>();
        // Registering does not connect: the test that needs the add-in calls ConnectAddIn itself.
        host_->RegisterAddIn(kProgId, ConnectFactory(windows_, clipboard_), u"Writes class properties");
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);
        window_->StartUp();
        QVERIFY(window_->Open(project_));
        window_->show();
        window_->CompleteStartup();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Runs after a failed test too. Several tests end on a redo, so a module can still have
    // unsaved changes here.
    void cleanup() { tavrolin::testing::CloseDiscarding(window_, host_); }

    // Insert with Default Property takes the default from Title; one Undo gives it back.
    void anInsertAsDefaultPropertyUndoneSavesTheFileAsItWas() {
        const std::filesystem::path file = project_.parent_path() / "CBook.cls";
        const std::string original = Read(file);
        host_->ConnectAddIn(kProgId, vbide::vbext_cm_AfterStartup);
        workbench::CodeWindow* code = Open(u"CBook");
        // 26 counts lines of the file, hidden ones included. GoToLine takes the numbering of the
        // code as shown, hence the conversion.
        code->GoToLine(code->Component()->Module()->CodeLineOfFileLine(26));
        window_->AddIns()->ItemCaptioned(QStringLiteral("&Tavrolin"))->trigger();
        // The steps below work only because trigger() returns while the dialog is still open.
        QVERIFY(Dialog());
        QTest::keyClicks(DialogControl<QComboBox>("cboName")->lineEdit(), QStringLiteral("Count"));
        QTest::mouseClick(DialogControl<QCheckBox>("chkDefault"), Qt::LeftButton);
        // The click lands on the middle of the widget. Without this check a click that missed the
        // box would show only later, as a missing VB_UserMemId line.
        QVERIFY(DialogControl<QCheckBox>("chkDefault")->isChecked());
        QTest::mouseClick(DialogControl<QPushButton>("cmdInsert"), Qt::LeftButton);
        // The dialog may close only after further events, so the module is read once it has gone.
        QTRY_VERIFY(!Dialog());
        const std::string inserted = code->Component()->Module()->Serialize();
        // The insert changes two places, giving Count the attribute and taking it from Title, so
        // the single Ctrl+Z below has to restore both.
        QVERIFY(inserted.find("Attribute Count.VB_UserMemId = 0") != std::string::npos);
        QVERIFY(inserted.find("Attribute Title.VB_UserMemId = 0") == std::string::npos);

        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(code->Editor(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Read(file), original);
        // The redo comes after a save, so saving must not empty the module's redo steps.
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::keyClick(code->Editor(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Read(file), inserted);
    }

    // Edits by key, each undone with one Ctrl+Z: lines with hidden lines after them deleted,
    // replaced or typed over, and a word typed in a heading.
    void keyEditsUndoneSaveTheFileAsItWas_data() {
        QTest::addColumn<QString>("component");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("keys");  // a: select all, d: shift+down, x: delete, other letters typed
        QTest::newRow("class, all replaced") << "CBook" << 1 << "aq";
        QTest::newRow("class, all deleted") << "CBook" << 1 << "ax";
        QTest::newRow("class, procedure deleted") << "CBook" << 8 << "ddddx";
        QTest::newRow("class, a word typed") << "CBook" << 9 << "word";
        QTest::newRow("form, all replaced") << "frmShelf" << 1 << "aq";
        QTest::newRow("form, variables deleted") << "frmShelf" << 3 << "dddddx";
        QTest::newRow("form, variables typed over") << "frmShelf" << 3 << "dddDim n";
        // This module mixes LF and CRLF and has no final line end, so the undo must bring back
        // each line's own ending.
        QTest::newRow("line ends, all replaced") << "CShelf" << 1 << "aq";
        QTest::newRow("line ends, end deleted") << "CShelf" << 5 << "ddddddx";
    }
    void keyEditsUndoneSaveTheFileAsItWas() {
        QFETCH(QString, component);
        QFETCH(int, line);
        QFETCH(QString, keys);
        workbench::CodeWindow* code = Open(component.toStdU16String());
        const std::filesystem::path file = code->Component()->Path();
        const std::string original = Read(file);
        code->GoToLine(line);
        // The comparison is case-sensitive: in "dddDim n" each d extends the selection, then the
        // capital D is typed and replaces it.
        for (const QChar key : keys) {
            if (key == u'a') QTest::keyClick(code->Editor(), Qt::Key_A, Qt::ControlModifier);
            else if (key == u'd') QTest::keyClick(code->Editor(), Qt::Key_Down, Qt::ShiftModifier);
            else if (key == u'x') QTest::keyClick(code->Editor(), Qt::Key_Delete);
            else QTest::keyClick(code->Editor(), key.toLatin1());
        }
        const std::string edited = code->Component()->Module()->Serialize();
        // Without a real change, the undo below would have nothing to take back and the test would
        // prove nothing.
        QVERIFY(edited != original);
        // One Ctrl+Z must take back the whole edit: for "dddDim n" that is five typed characters
        // and the selection the first of them replaced.
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        // The editor holds its own copy of the text, so it is checked against the module as well
        // as the bytes.
        QCOMPARE(code->Editor()->toPlainText(), ShownText(*code->Component()->Module()));
        QTest::keyClick(code->Editor(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Read(file), original);
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(code->Component()->Module()->Serialize(), edited);
        QCOMPARE(code->Editor()->toPlainText(), ShownText(*code->Component()->Module()));
    }

    // A module's undo outlives its code window: closed with the tab's button and opened again,
    // Ctrl+Z takes back what was typed and the marks go; Ctrl+Shift+Z brings it back.
    void undoIsKeptWhenTheCodeWindowClosesAndOpensAgain() {
        workbench::CodeWindow* code = Open(u"CBook");
        const std::string original = code->Component()->Module()->Serialize();
        code->GoToLine(9);
        QTest::keyClicks(code->Editor(), QStringLiteral("word"));
        const std::string typed = code->Component()->Module()->Serialize();
        QVERIFY(typed != original);
        QTabWidget& tabs = *window_->Tabs();
        QTest::mouseClick(tabs.tabBar()->tabButton(tabs.indexOf(code), QTabBar::RightSide), Qt::LeftButton);
        // CBook's was the only tab, so a count of 0 means its window has closed. The wait allows
        // for a close that finishes in the event loop.
        QTRY_COMPARE(tabs.count(), 0);
        // The change belongs to the module, so the project still counts as modified with no code
        // window open.
        QVERIFY(window_->isWindowModified());
        // The pointer is fetched again because the old one refers to the closed window.
        code = Open(u"CBook");
        QVERIFY(code->HasUnsavedChanges());
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(code->Component()->Module()->Serialize(), original);
        // The mark may be cleared a little after the undo, so this waits instead of checking once.
        QTRY_VERIFY(!window_->isWindowModified());
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(code->Component()->Module()->Serialize(), typed);
    }

    // The editor's context menu offers the module's Undo and Redo.
    void theContextMenusUndoAndRedoAreTheModules() {
        workbench::CodeWindow* code = Open(u"CBook");
        const std::string original = code->Component()->Module()->Serialize();
        QTest::keyClick(code->Editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(code->Editor(), Qt::Key_Delete);
        const std::string edited = code->Component()->Module()->Serialize();
        const auto choose = [&](const char* name) {
            // The timer is set before the event is sent because the open menu runs its own event
            // loop and holds up sendEvent. The timer fires inside that loop, where the menu is the
            // active popup.
            QTimer::singleShot(0, [name] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QAction* action = menu ? menu->findChild<QAction*>(QLatin1String(name)) : nullptr;
                // A missing or disabled action triggers nothing, and the comparison after choose()
                // then fails.
                if (action && action->isEnabled()) action->trigger();
                // The menu is closed in any case, or sendEvent would not return.
                if (menu) menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), code->Editor()->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(code->Editor()->viewport(), &event);
        };
        choose("edit-undo");
        QCOMPARE(code->Component()->Module()->Serialize(), original);
        choose("edit-redo");
        QCOMPARE(code->Component()->Module()->Serialize(), edited);
    }

    // Random edits, by key and by an add-in's calls, undone and redone at random with Ctrl+Z and
    // Ctrl+Shift+Z: after each undo and redo the module's bytes are those it had after that many steps,
    // and with every step undone they are the bytes read.
    void randomEditsUndoneAndRedoneGiveBackTheBytesOfEachStep() {
        // The seed is fixed, so a failing run can be repeated with the same build.
        std::mt19937 random(20270103);
        // Gives 0 to n - 1, so below(3) is 0, 1 or 2. For n of 1 or less it gives 0 without
        // drawing a number, which also avoids dividing by zero.
        const auto below = [&](int n) { return n <= 1 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); };
        const QStringList words{"Public Sub Shelved()", "End Sub", "' a note", "Dim n As Long", "n = n + 1",
                                "Property Get Size() As Long", "End Property", "caf\u00e9 \u20ac", "Call Lend _", ""};
        // Joins one to three entries. A result under two characters, such as the empty entry alone
        // or two of them joined by a line end, gets "x = 2" added, so the text is never empty.
        const auto someText = [&] {
            QString text = words[below(static_cast<int>(words.size()))];
            for (int lines = below(3); lines > 0; --lines) text += u'\n' + words[below(static_cast<int>(words.size()))];
            return text.size() < 2 ? text + QStringLiteral("x = 2") : text;
        };
        int sequences = 0, edits = 0, compared = 0;
        for (const char16_t* name : {u"CBook", u"frmShelf", u"CShelf"}) {
            workbench::CodeWindow* code = Open(name);
            QVERIFY(code);
            vbhost::FileCodeModule& module = *code->Component()->Module();
            QPlainTextEdit& editor = *code->Editor();
            const std::string read = Read(code->Component()->Path());
            // An untouched module must already give back the file's bytes, since every sequence
            // below is measured against them.
            QCOMPARE(module.Serialize(), read);
            const auto select = [&](int from, int length) {
                QTextCursor cursor(editor.document());
                cursor.setPosition(from);
                // characterCount() includes the document's final paragraph separator, so the last
                // valid position is one less. A length of 0 leaves a bare caret.
                cursor.setPosition(std::min(from + length, editor.document()->characterCount() - 1), QTextCursor::KeepAnchor);
                editor.setTextCursor(cursor);
            };
            const auto anyPosition = [&] { return below(editor.document()->characterCount()); };
            // Makes at most one undo step per call, which the loop below relies on when it records
            // one state per edit.
            const auto edit = [&] {
                switch (below(7)) {
                case 0: select(anyPosition(), 0); editor.insertPlainText(someText()); break;
                case 1: select(anyPosition(), 2 + below(80)); QTest::keyClick(&editor, Qt::Key_Delete); break;
                case 2: select(anyPosition(), 2 + below(80)); editor.insertPlainText(someText()); break;
                case 3:
                    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(&editor, 'q');
                    break;
                case 4: {  // the end of a line deleted: two lines joined
                    const QTextBlock block = editor.document()->findBlockByNumber(below(editor.blockCount()));
                    // A block's length includes its separator: a line of five characters at
                    // position 20 has length 6, which puts the caret at 25, just before the line
                    // end. On the last line Delete finds nothing to remove, and the loop sees an
                    // unchanged revision.
                    select(block.position() + block.length() - 1, 0);
                    QTest::keyClick(&editor, Qt::Key_Delete);
                    break;
                }
                case 5: {  // an add-in makes a member the default, or describes it
                    std::vector<std::u16string> members;
                    for (const auto& entry : module.ProcedureList()) members.push_back(entry.name);
                    // A variable is offered only if this module still has it: the names come from
                    // different modules, and earlier edits may have removed them.
                    for (const char16_t* variable : {u"m_Title", u"m_Books", u"m_Member", u"m_Size"})
                        if (module.MemberName(variable)) members.emplace_back(variable);
                    if (members.empty()) break;
                    const std::u16string& member = members[static_cast<std::size_t>(below(static_cast<int>(members.size())))];
                    if (below(2) == 0) module.SetMemberAttribute(member, vbhost::MemberAttribute::UserMemId, u"0");
                    else module.SetMemberAttribute(member, vbhost::MemberAttribute::Description, u"\"Said so\"");
                    break;
                }
                default:  // an add-in inserts lines
                    // The line ranges from 1 to one past the last: with 7 lines, 1 to 8, where 8
                    // appends.
                    module.InsertLines(1 + below(module.CountOfLines() + 1), someText().replace(u'\n', QStringLiteral("\r\n")).toStdU16String());
                }
                QCoreApplication::processEvents();  // an add-in's step ends with its event
            };
            // False, the failure recorded, when the module is not as expected.
            const auto check = [&](const std::string& expected) {
                ++compared;
                // QCOMPARE leaves its function with a plain return on failure, so it sits in an
                // inner lambda without a result. The outer one then reports the failure, and
                // callers must stop on false.
                [&] {
                    QCOMPARE(module.Serialize(), expected);
                    QCOMPARE(editor.toPlainText(), ShownText(module));
                }();
                return !QTest::currentTestFailed();
            };
            for (int sequence = 0; sequence < 60; ++sequence, ++sequences) {
                // states[at] is the module's present content, and entries above at are the steps
                // that can be redone.
                std::vector<std::string> states{module.Serialize()};  // states[k]: the bytes after k steps
                std::size_t at = 0;
                for (int count = 1 + below(12); count > 0; --count) {
                    const std::uint64_t revision = module.Revision();
                    edit();
                    if (module.Revision() == revision) continue;  // nothing changed, no step
                    ++edits;
                    // A new edit discards what could be redone: with five states and at 2, at
                    // becomes 3, states 0 to 2 stay and the new bytes become states[3].
                    states.resize(++at);
                    states.push_back(module.Serialize());
                    if (below(3) != 0) continue;
                    for (int undo = 1 + below(static_cast<int>(at)); undo > 0; --undo) {
                        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
                        if (!check(states[--at])) return;
                    }
                    // With four states and at 1, below(3) gives 0 to 2 redos, and two states lie
                    // above, so at stays within the vector.
                    for (int redo = below(static_cast<int>(states.size() - at)); redo > 0; --redo) {
                        QTest::keyClick(&editor, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
                        if (!check(states[++at])) return;
                    }
                }
                while (at > 0) {
                    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
                    if (!check(states[--at])) return;
                }
                // The extra Ctrl+Z must leave the module as it was read, so no step from an
                // earlier sequence may remain either.
                QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);  // nothing more to undo
                if (!check(read)) return;
            }
            QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(Read(code->Component()->Path()), read);
        }
        qInfo("%d sequences, %d edits, %d comparisons of the bytes after an undo or redo", sequences, edits, compared);
    }

private:
    workbench::CodeWindow* Open(const std::u16string& name) {
        return tavrolin::testing::OpenFocused(*window_, *host_, name);
    }

    // Builds what the editor should show: the module's lines, numbered from 1, joined by LF as
    // toPlainText() gives them, with none after the last.
    static QString ShownText(vbhost::FileCodeModule& module) {
        QStringList lines;
        for (std::int32_t i = 1; i <= module.CountOfLines(); ++i) lines << QString::fromStdU16String(module.Lines(i));
        return lines.join(u'\n');
    }

    // Answers the next message box with that button.

    QTemporaryDir home_;
    // Members are destroyed in reverse order, so the window goes before the host, and the host
    // before the window system and clipboard its add-in factory was given.
    qt::QtWindowSystem windows_;
    RecordingClipboard clipboard_;
    std::filesystem::path project_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

// QTEST_MAIN creates the application object the widgets need. The moc include after it is required
// because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(WorkbenchUndoTest)
#include "WorkbenchUndoTest.moc"
