// The workbench over a scratch folder holding the example project, offscreen, driven with real
// key and mouse events: the explorer, code windows whose caret is the code pane's selection, the
// Add-Ins menu and the add-in's Insert, saving with its prompts, the add-in list at start-up and
// the Add-In Manager.

#include "addin/Addin.h"
#include "app/Commands.h"
#include "core/Delivery.h"
#include "history/HistoryStore.h"
#include "platform/os/Files.h"
#include "platform/os/StartMode.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/AddInManager.h"
#include "platform/workbench/AddInsMenu.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "base/LineDiff.h"
#include "platform/workbench/ProjectExplorer.h"
#include "platform/workbench/VbHighlighter.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/DialogDoubles.h"
#include "testing/DialogWindowLookup.h"
#include "testing/LockHolderProcess.h"
#include "testing/LockWaitLookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>

using namespace tavrolin;

namespace {

// Drives a workbench window, its host and the add-in through whole user actions on a scratch copy
// of the example project, then compares three views of the same code: the editor's text, the
// module behind it and the bytes on disk. Before each test a new host and window are made over a
// fresh copy, and most tests then start the window and open the project through one shared helper.
// Modal prompts block the call that raises them, so a test queues its answer on a timer before it
// makes that call. The highlighter and line diff tests at the end use no window.
constexpr char16_t kProgId[] = u"Tavrolin.Connect";

// Answers the next message box whose object name (or any, when empty) matches with the button
// of that role, and records its text.
void Answer(QMessageBox::StandardButton button, QString* text = nullptr, const char* name = "", int tries = 500) {
    // The first look comes as soon as the event loop runs and later ones 10 ms apart, so 500
    // retries wait about five seconds. The captures are copies of pointers: the string behind text
    // and the characters behind name must outlive the wait, which is why callers pass locals of
    // the running test and literals.
    QTimer::singleShot(tries == 500 ? 0 : 10, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || (*name && box->objectName() != QLatin1String(name))) {
            // A box with another object name is treated like no box at all: it is left open and
            // looked at again on the next try. With no tries left the answer is dropped silently.
            if (tries > 0) Answer(button, text, name, tries - 1);  // not up yet
            return;
        }
        if (text) *text = box->text();
        // A box without the wanted button is still closed, by its first button, so that the call
        // that opened it returns and the test can go on to its checks.
        if (QAbstractButton* pressed = box->button(button)) pressed->click();
        else box->buttons().front()->click();
    });
}

// The bytes come back as they are on disk, so comparisons made with it also cover line endings.
std::string Read(const std::filesystem::path& path) { return ReadFileBytes(path); }

// Counts the paint events of the widgets it filters.
class PaintCounter : public QObject {
public:
    // Counted when the event reaches the filter, before the widget has painted.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // False passes the event on, so the watched widget still paints itself.
        return false;
    }
};

// Replaces the whole file; to append, callers pass the bytes they have read plus the new ones.
// Binary mode keeps each "\r\n" as written, and the temporary stream is closed at the end of the
// statement, so the next line of a test already sees the new contents.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

// Each test function runs between init and cleanup, so none depends on what an earlier one typed
// or saved. The scratch folder is shared by all of them, and what init does not remove or replace
// stays there for the next test.
class WorkbenchTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        // Both variables are set before the host and window are made, so that what those read at
        // construction or later already points into the scratch folder.
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toLocal8Bit());
        qputenv("TAVROLIN_HISTORY", (home_.path() + "/tavrolin.INI").toLocal8Bit());
        // The add-in list lives below this folder. Removing it means a test begins without a list
        // unless it writes one itself.
        std::filesystem::remove_all(home_.path().toStdString() + "/config");
        project_ = CopyExample("example");
        // The old window goes before its host is replaced, because it was constructed on a
        // reference to that host.
        window_.reset();
        host_ = std::make_unique<vbhost::Host>();
        // Registering only makes the add-in known under its ProgID. It is connected later, by the
        // list read at start-up, by ConnectAddIn in a test or by the Add-In Manager.
        host_->RegisterAddIn(kProgId, ConnectFactory(windows_, clipboard_), u"Writes class properties");
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);
    }
    void cleanup() {
        // The answer is queued only when a prompt is expected. A queued answer cannot be taken
        // back: with no box to press it would keep looking for some five seconds and could press
        // one that belongs to the next test. Answering No leaves the file on disk unchanged.
        if (window_ && window_->isWindowModified()) Answer(QMessageBox::No, nullptr, "SaveChangesPrompt");
        if (window_) window_->close();
        // Window first, then host, for the same reason as in init. The null checks above cover a
        // test whose init stopped before a window was made.
        window_.reset();
        host_.reset();
    }

    // The tree is expected to be project, then group, then component, with groups in the order
    // Forms, Modules, Class Modules; child(2)->child(0) is thus the first class module. The "[*]"
    // in the title is Qt's placeholder for the modified mark and stays in windowTitle() even when
    // nothing is modified.
    void explorerGroupsComponentsAsTheProjectWindowDoes() {
        Start();
        QTreeWidgetItem* root = window_->Explorer()->topLevelItem(0);
        QVERIFY(root);
        QCOMPARE(root->text(0), QStringLiteral("Library (Library.vbp)"));
        QStringList groups;
        for (int i = 0; i < root->childCount(); ++i) groups << root->child(i)->text(0);
        QCOMPARE(groups, (QStringList{"Forms", "Modules", "Class Modules"}));
        QCOMPARE(root->child(2)->child(0)->text(0), QStringLiteral("CBook (CBook.cls)"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Library[*] - Tavrolin"));
    }

    // The caret's line and column are the code pane's selection, 1-based, both ways: keys move
    // the pane's selection, a selection set on the pane moves the caret.
    void theCaretIsTheCodePanesSelectionToTheColumn() {
        Start();
        workbench::CodeWindow* code = OpenWithEnter("CBook");
        QVERIFY(code);
        const auto module = code->Component()->Module();
        // File lines and module lines are numbered differently, since a class file begins with
        // header lines that the code pane does not show. The test names the line as it stands in
        // the file and converts it once.
        const int line = module->CodeLineOfFileLine(26);  // "    Title = m_Title"
        const int length = static_cast<int>(module->Lines(line, 1).size());
        // Reads the selection afresh on each call as start line, start column, end line, end
        // column, so one comparison checks all four values.
        const auto pane = [&] {
            std::int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
            module->CodePane()->GetSelection(startLine, startColumn, endLine, endColumn);
            return QList<int>{startLine, startColumn, endLine, endColumn};
        };
        // Block numbers count from 0 and module lines from 1, hence the minus one. This cursor
        // stays at the start of the line and serves again below as the origin for offsets.
        QTextCursor start(code->Editor()->document()->findBlockByNumber(line - 1));
        code->Editor()->setTextCursor(start);
        QCOMPARE(pane(), (QList<int>{line, 1, line, 1}));
        QTest::keyClick(code->Editor(), Qt::Key_Right);
        QTest::keyClick(code->Editor(), Qt::Key_Right);
        // Two steps right from column 1 give column 3. The start and end are equal because nothing
        // is selected.
        QCOMPARE(pane(), (QList<int>{line, 3, line, 3}));
        QTest::keyClick(code->Editor(), Qt::Key_End, Qt::ShiftModifier);
        // The end column is the one after the last selected character: for a line of 19
        // characters, Shift+End gives 20.
        QCOMPARE(pane(), (QList<int>{line, 3, line, length + 1}));

        // Columns count from 1 and places in a block from 0, so column 5 is place 4. A column past
        // the end is pulled back to the end: with a length of 19, both column 20 and column 28 put
        // the caret at place 19.
        const struct {
            int column;
            int inBlock;  // the caret's place in its line
        } cases[] = {{1, 0}, {5, 4}, {length + 1, length}, {length + 9, length}};
        for (const auto& c : cases) {
            module->CodePane()->SetSelection(line, c.column, line, c.column);
            QCOMPARE(code->Editor()->textCursor().blockNumber() + 1, line);
            QCOMPARE(code->Editor()->textCursor().positionInBlock(), c.inBlock);
        }
        // A selection over two lines, measured from the start of each line's own block: column 2
        // is offset 1 on the first line and column 4 is offset 3 on the next.
        module->CodePane()->SetSelection(line, 2, line + 1, 4);
        const QTextCursor selected = code->Editor()->textCursor();
        QCOMPARE(selected.selectionStart() - start.block().position(), 1);
        QCOMPARE(selected.selectionEnd() - start.block().next().position(), 3);
    }

    void insertFromTheMenuEqualsGenerateAtTheSameLineAndSavesByteForByte() {
        Write(home_.path().toStdString() + "/config/tavrolin/vbaddin.ini", "");  // folder exists
        Start();
        // Every file of the project folder is remembered by name, so that after the save the test
        // can show that CBook.cls alone changed.
        std::map<std::string, std::string> before;
        for (const auto& entry : std::filesystem::directory_iterator(project_.parent_path()))
            before[entry.path().filename().string()] = Read(entry.path());
        host_->ConnectAddIn(kProgId, vbide::vbext_cm_AfterStartup);

        workbench::CodeWindow* code = OpenWithEnter("CBook");
        QVERIFY(code);
        const auto module = code->Component()->Module();
        const int line = module->CodeLineOfFileLine(26);  // the body of Property Get Title
        // The click lands one line above the target and the Down key does the rest, so the pane
        // has to follow both the mouse and the keyboard to reach the line. The procedure box must
        // then name the property around the caret.
        ClickLine(*code, line - 1);
        QTest::keyClick(code->Editor(), Qt::Key_Down);
        QTest::keyClick(code->Editor(), Qt::Key_End);
        QCOMPARE(PaneLine(*module), line);
        QCOMPARE(code->Procedures()->currentText(), QStringLiteral("Title [Property Get]"));

        // These three are read before the Insert, which changes the text, the line where
        // procedures would go and the number of declaration lines.
        const QString beforeInsert = ModuleText(*module);
        const int insertion = ProcedureInsertionLine(*module);
        const int declarations = module->CountOfDeclarationLines();
        QAction* item = window_->AddIns()->ItemCaptioned(QStringLiteral("&Tavrolin"));
        QVERIFY(item);
        item->trigger();
        // The dialog is already up when trigger() returns, so the add-in shows it without blocking
        // and the test can type into it directly.
        QVERIFY(Dialog());
        QTest::keyClicks(DialogControl<QComboBox>("cboName")->lineEdit(), QStringLiteral("Count"));
        QTest::mouseClick(DialogControl<QPushButton>("cmdInsert"), Qt::LeftButton);
        // Closing is waited for rather than expected at once, because the event loop may have to
        // run before the dialog is gone.
        QTRY_VERIFY(!Dialog());

        // What `generate --insert` makes of the same file at the same line.
        const std::filesystem::path expected = CopyExample("expected").parent_path() / "CBook.cls";
        std::ostringstream out, err;
        QCOMPARE(RunGenerate({"--name", "Count", "--insert", expected.string(), "--line", "26"}, out, err), 0);
        const auto fresh = vbhost::FileComponent::LoadModule(expected);
        // The editor is compared with a module read fresh from the command's output, so menu and
        // command line must agree on the complete text and not just on the new procedures.
        QCOMPARE(EditorText(*code), ModuleText(*fresh->Module()));
        QCOMPARE(code->Editor()->textCursor().blockNumber() + 1, PaneLine(*module));
        // The caret is on the first line of the inserted procedures, below the new declaration.
        QCOMPARE(PaneLine(*module), insertion + module->CountOfDeclarationLines() - declarations);
        QVERIFY(window_->isWindowModified());
        QCOMPARE(Read(project_.parent_path() / "CBook.cls"), before["CBook.cls"]);  // nothing written yet

        QTest::keyClick(code->Editor(), Qt::Key_S, Qt::ControlModifier);
        // This comparison is of bytes, so it also covers the file header and the line endings,
        // which the text comparison above cannot see.
        QCOMPARE(Read(project_.parent_path() / "CBook.cls"), Read(expected));
        QVERIFY(!window_->isWindowModified());
        for (const auto& [name, bytes] : before)
            if (name != "CBook.cls") QCOMPARE(Read(project_.parent_path() / name), bytes);

        // The Insert undoes in one step, and redoes.
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        // Module and editor are both checked, since an undo made in the editor has to reach the
        // module as well. Saving in between does not clear the undo history.
        QCOMPARE(ModuleText(*module), beforeInsert);
        QCOMPARE(EditorText(*code), beforeInsert);
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(ModuleText(*module), ModuleText(*fresh->Module()));
    }

    // The module is updated while the user types, without reading the file again. An added, a
    // deleted and a split heading are the edits that can make its procedure list drift, so the
    // list is held against one built from the saved file.
    void typedEditsThenInsertAgreeWithAFreshReadOfTheSavedFile() {
        Start();
        host_->ConnectAddIn(kProgId, vbide::vbext_cm_AfterStartup);
        workbench::CodeWindow* code = window_->OpenCodeWindow(host_->Project()->ComponentNamed(u"CBook"));
        auto* editor = code->Editor();
        const auto module = code->Component()->Module();
        // A new procedure at the end.
        editor->moveCursor(QTextCursor::End);
        // The leading empty text makes Enter the first key, so the procedure starts on a line of
        // its own; the trailing one ends the module with another Enter.
        Type(editor, {"", "Public Sub Added()", "End Sub", ""});
        // A procedure deleted: Property Get Author, from its heading to its End Property.
        const int author = module->ProcBodyLine(u"Author", vbide::vbext_pk_Get);
        const int authorEnd = module->ProcStartLine(u"Author", vbide::vbext_pk_Get) +
                              module->ProcCountLines(u"Author", vbide::vbext_pk_Get) - 1;
        ClickLine(*code, author);
        QTest::keyClick(editor, Qt::Key_Home);
        for (int l = author; l <= authorEnd; ++l) QTest::keyClick(editor, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        // A heading joined over two lines with " _".
        const int title = module->ProcBodyLine(u"Title", vbide::vbext_pk_Let);
        ClickLine(*code, title);
        QTest::keyClick(editor, Qt::Key_Home);
        // The 19 characters of "Public Property Let" put the caret just before the space in front
        // of the name. The typed " _", Enter and three spaces then leave the first line ending in
        // a continuation and the name indented by four on the second.
        for (int i = 0; i < QStringLiteral("Public Property Let").size(); ++i) QTest::keyClick(editor, Qt::Key_Right);
        Type(editor, {" _", "   "});
        QCOMPARE(EditorText(*code), ModuleText(*module));

        // The caret into Sub Added, then Insert.
        ClickLine(*code, module->ProcBodyLine(u"Added", vbide::vbext_pk_Proc) + 1);
        // Saved before the Insert, so that the file read next holds exactly the typed edits and
        // can predict where the Insert will go.
        window_->SaveActive();
        const std::filesystem::path saved = project_.parent_path() / "CBook.cls";
        const auto reread = vbhost::FileComponent::LoadModule(saved);
        // The reread module has a selection of its own, and the insertion line is worked out from
        // the selection, so the caret's line is copied over first.
        reread->Module()->CodePane()->SetSelection(PaneLine(*module), 1, PaneLine(*module), 1);
        // Past the last procedure, as delivery clamps it, is the end of the module.
        const int expectedLine = std::min(ProcedureInsertionLine(*reread->Module()), reread->Module()->CountOfLines() + 1);
        const int declarations = module->CountOfDeclarationLines();
        QCOMPARE(ProcedureList(*reread->Module()), ProcedureList(*module));

        window_->AddIns()->ItemCaptioned(QStringLiteral("&Tavrolin"))->trigger();
        QTest::keyClicks(DialogControl<QComboBox>("cboName")->lineEdit(), QStringLiteral("Shelf"));
        QTest::mouseClick(DialogControl<QPushButton>("cmdInsert"), Qt::LeftButton);
        QTRY_VERIFY(!Dialog());
        // Only the open module has received the Insert, so the prediction from the reread one is
        // moved down by the declaration lines added since.
        QCOMPARE(PaneLine(*module), expectedLine + module->CountOfDeclarationLines() - declarations);
        window_->SaveAll();
        const auto after = vbhost::FileComponent::LoadModule(saved);
        // A third reading, of the file as saved after the Insert. Procedures, declaration count
        // and text must all match the module that was edited in place.
        QCOMPARE(ProcedureList(*after->Module()), ProcedureList(*module));
        QCOMPARE(after->Module()->CountOfDeclarationLines(), module->CountOfDeclarationLines());
        QCOMPARE(ModuleText(*after->Module()), EditorText(*code));
        QVERIFY(after->Module()->MemberName(u"Shelf"));
    }

    void addInListLoadsAtStartUpAndTheManagerChangesOnlyItsValue() {
        const std::filesystem::path list = home_.path().toStdString() + "/config/tavrolin/vbaddin.ini";
        std::filesystem::create_directories(list.parent_path());
        // The comment, the foreign entry and the section added after them are there to be
        // preserved: later comparisons take the whole file, so a rewrite that dropped or reordered
        // any of them would fail.
        const std::string others = "; the IDE's add-ins\r\n[Add-Ins32]\r\nOther.Addin=1\r\n";
        Write(list, others + "Tavrolin.Connect=1\r\n[Other]\r\nx=y\r\n");
        window_->StartUp();
        // StartUp alone connects an add-in whose value is 1, before any project is open. Its menu
        // item appears only once CompleteStartup has run.
        QVERIFY(host_->IsConnected(kProgId));
        QVERIFY(!window_->AddIns()->ItemCaptioned(QStringLiteral("&Tavrolin")));  // mode 1: not yet
        QVERIFY(window_->Open(project_));
        window_->show();
        window_->CompleteStartup();
        QVERIFY(window_->AddIns()->ItemCaptioned(QStringLiteral("&Tavrolin")));
        window_->close();
        // A second start is played with a new host and window, because the connection made above
        // belongs to the old host. As in init, the window goes before the host it refers to.
        window_.reset();
        host_ = std::make_unique<vbhost::Host>();
        host_->RegisterAddIn(kProgId, ConnectFactory(windows_, clipboard_), u"Writes class properties");
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);

        Write(list, others + "Tavrolin.Connect=0\r\n[Other]\r\nx=y\r\n");
        // With the value 0 the add-in stays registered but is not connected, so there is no menu
        // item either.
        Start();
        QVERIFY(!host_->IsConnected(kProgId));
        QVERIFY(!window_->AddIns()->ItemCaptioned(QStringLiteral("&Tavrolin")));
        workbench::AddInManager manager(*host_, window_.get());
        // The rows are the registered add-in and Other.Addin, which stands in the list without
        // being registered with this host and so has no more to show than that it is not
        // available.
        QCOMPARE(manager.List()->topLevelItemCount(), 2);
        QCOMPARE(manager.List()->topLevelItem(1)->text(1), QStringLiteral("Not available here"));
        manager.List()->setCurrentItem(manager.List()->topLevelItem(0));
        // Each click turns over a box that was off. The row shows the new state at once, but the
        // host and the file are checked only after Apply.
        QTest::mouseClick(manager.LoadedBox(), Qt::LeftButton);
        QTest::mouseClick(manager.StartupBox(), Qt::LeftButton);
        QCOMPARE(manager.List()->topLevelItem(0)->text(1), QStringLiteral("Startup / Loaded"));
        manager.Apply();
        QVERIFY(host_->IsConnected(kProgId));
        QVERIFY(window_->AddIns()->ItemCaptioned(QStringLiteral("&Tavrolin")));
        QCOMPARE(Read(list), others + "Tavrolin.Connect=1\r\n[Other]\r\nx=y\r\n");

        // Unloading: the button goes and the list keeps its value.
        manager.List()->setCurrentItem(manager.List()->topLevelItem(0));
        // Only the Loaded box is turned over. Being loaded now and being loaded at start-up are
        // separate settings, so the value in the file stays 1.
        QTest::mouseClick(manager.LoadedBox(), Qt::LeftButton);
        manager.Apply();
        QVERIFY(!host_->IsConnected(kProgId));
        QVERIFY(!window_->AddIns()->ItemCaptioned(QStringLiteral("&Tavrolin")));
        QCOMPARE(Read(list), others + "Tavrolin.Connect=1\r\n[Other]\r\nx=y\r\n");
    }

    void closingAsksAboutUnsavedChanges() {
        const std::filesystem::path file = project_.parent_path() / "CMember.cls";
        const std::string original = Read(file);
        Start();
        workbench::CodeWindow* code = window_->OpenCodeWindow(host_->Project()->ComponentNamed(u"CMember"));
        code->Editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(code->Editor(), QStringLiteral("' mine"));
        QVERIFY(window_->isWindowModified());
        QCOMPARE(window_->Explorer()->ItemOf(*code->Component())->text(0), QStringLiteral("CMember (CMember.cls) *"));
        QCOMPARE(window_->Tabs()->tabText(0), QStringLiteral("CMember *"));

        QString prompt;
        // Queued before close(), which does not return until the prompt is answered. The object
        // name keeps the answer from pressing some other box.
        Answer(QMessageBox::Cancel, &prompt, "SaveChangesPrompt");
        QVERIFY(!window_->close());
        QCOMPARE(prompt, QStringLiteral("Save changes to the following files?\n\nCMember.cls"));
        QVERIFY(window_->isVisible());
        QCOMPARE(Read(file), original);

        Answer(QMessageBox::No, nullptr, "SaveChangesPrompt");
        QVERIFY(window_->close());
        QCOMPARE(Read(file), original);

        // The closed window is replaced by a new one over a fresh project copy, so the Yes case
        // starts from an unedited file.
        init();
        Start();
        code = window_->OpenCodeWindow(host_->Project()->ComponentNamed(u"CMember"));
        code->Editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(code->Editor(), QStringLiteral("' mine"));
        Answer(QMessageBox::Yes, nullptr, "SaveChangesPrompt");
        QVERIFY(window_->close());
        QVERIFY(Read(project_.parent_path() / "CMember.cls").find("' mine") != std::string::npos);
    }

    void aFileChangedOutsideIsReloadedOrTheUserChooses() {
        Start();
        const std::filesystem::path file = project_.parent_path() / "CLoans.cls";
        workbench::CodeWindow* code = window_->OpenCodeWindow(host_->Project()->ComponentNamed(u"CLoans"));
        // Nothing has been typed yet, so the outside text can be loaded without a question. The
        // check waits because the notice arrives through the event loop.
        Write(file, Read(file) + "' added outside\r\n");
        // The window notices by itself.
        QTRY_VERIFY(EditorText(*code).endsWith(QStringLiteral("' added outside")));
        QVERIFY(!window_->isWindowModified());

        code->Editor()->moveCursor(QTextCursor::End);
        Type(code->Editor(), {"", "' mine"});
        // The bytes come from the disk and so lack the typed line. Editor and file now each hold
        // something the other does not, and only the user can choose.
        Write(file, Read(file) + "' again\r\n");
        Answer(QMessageBox::Yes, nullptr, "ChangedOnDiskPrompt");  // Keep Mine
        window_->CheckFilesOnDisk();
        QVERIFY(EditorText(*code).endsWith(QStringLiteral("' mine")));
        QVERIFY(window_->isWindowModified());
        // No answer is queued for this call: a second prompt for the same change would have nobody
        // to close it. The next write counts as a new change and is asked about again.
        window_->CheckFilesOnDisk();  // asked once per outside change
        QVERIFY(window_->isWindowModified());
        Write(file, Read(file) + "' and again\r\n");
        Answer(QMessageBox::No, nullptr, "ChangedOnDiskPrompt");  // Load the File
        window_->CheckFilesOnDisk();
        QVERIFY(EditorText(*code).endsWith(QStringLiteral("' and again")));
        QVERIFY(!window_->isWindowModified());
    }

    void aSaveOverAFileChangedOutsideAsksFirst() {
        Start();
        const std::filesystem::path file = project_.parent_path() / "CLoans.cls";
        workbench::CodeWindow* code = window_->OpenCodeWindow(host_->Project()->ComponentNamed(u"CLoans"));
        code->Editor()->moveCursor(QTextCursor::End);
        Type(code->Editor(), {"", "' mine"});
        // Kept as a string so that, after Cancel, the file can be compared with exactly what the
        // other program wrote.
        const std::string outside = Read(file) + "' outside\r\n";
        Write(file, outside);
        Answer(QMessageBox::Cancel, nullptr, "ChangedBeforeSavePrompt");
        QVERIFY(!window_->SaveActive());
        QCOMPARE(Read(file), outside);  // nothing written
        QVERIFY(window_->isWindowModified());
        Answer(QMessageBox::Yes, nullptr, "ChangedBeforeSavePrompt");  // Replace It
        QVERIFY(window_->SaveActive());
        QVERIFY(Read(file).find("' mine") != std::string::npos);
        // Replacing is not merging: the file ends up with the editor's text and the outside line
        // is gone.
        QVERIFY(Read(file).find("' outside") == std::string::npos);
    }

    void aSaveWaitingForAnotherProgramsLockRepaintsShowsTheWaitAndCancels() {
        Start();
        const std::filesystem::path file = project_.parent_path() / "CLoans.cls";
        workbench::CodeWindow* code = window_->OpenCodeWindow(host_->Project()->ComponentNamed(u"CLoans"));
        code->Editor()->moveCursor(QTextCursor::End);
        Type(code->Editor(), {"", "' mine"});
        const std::string before = Read(file);
        tavrolin::testing::LockHolderProcess holder(file, tavrolin::testing::LockHolderProcess::WriteLock,
                                                    std::nullopt, 8);
        // The lock has to be held before the save begins; otherwise the save would go straight
        // through and there would be no wait to show or cancel.
        QVERIFY(holder.Ready());

        PaintCounter painted;
        code->Editor()->viewport()->installEventFilter(&painted);
        // The repaint is asked for 300 ms from now, when the save is already waiting. The timer
        // can fire and the paint can arrive only if the wait keeps the event loop running, which
        // is what the count proves.
        QTimer::singleShot(300, [&] { code->Editor()->viewport()->update(); });
        QString shown;
        // Both helpers are set up before the save, which blocks: the first reads the text of the
        // wait and cancels it, the second closes the message that follows.
        tavrolin::testing::CancelLockWaitWhenShown(&shown);
        QString message;
        Answer(QMessageBox::Ok, &message);
        QVERIFY(!window_->SaveActive());
        QVERIFY2(painted.count > 0, "the window was not repainted while the save waited");
        // The text must name the file and the id of the process holding it, so the user can tell
        // which program to close.
        QVERIFY2(shown.contains(QString::fromStdString(file.string())) &&
                     shown.contains(QStringLiteral("process %1").arg(holder.Pid())),
                 qPrintable(shown));
        QVERIFY2(message.contains(QStringLiteral("Stopped waiting")), qPrintable(message));
        QCOMPARE(Read(file), before);
        QVERIFY(window_->isWindowModified());

        holder.End();
        // The same save goes through once the lock is released, so cancelling the wait has lost
        // none of the typed text.
        QVERIFY(window_->SaveActive());
        QVERIFY(Read(file).find("' mine") != std::string::npos);
    }

    // Listed twice (by two spellings of its path), a file is one component: one code window, saved
    // once, and no message that another program changed it.
    void aFileListedTwiceIsOneComponentSavedOnce() {
        // The added line reaches CBook.cls through ".\\", so comparing the path texts alone would
        // not show that the two entries are one file.
        Write(project_, Read(project_) + "Class=CBook; .\\CBook.cls\r\n");
        Start();
        std::vector<std::shared_ptr<vbhost::FileComponent>> books;
        for (const auto& component : host_->Project()->Components())
            if (component->Path().filename() == "CBook.cls") books.push_back(component);
        QCOMPARE(books.size(), std::size_t(2));
        workbench::CodeWindow* first = window_->OpenCodeWindow(books[0]);
        first->Editor()->moveCursor(QTextCursor::End);
        Type(first->Editor(), {"", "' one"});
        // This gives back the window already open for books[0], so the second text is typed below
        // the first in the same editor.
        workbench::CodeWindow* second = window_->OpenCodeWindow(books[1]);
        second->Editor()->moveCursor(QTextCursor::End);
        Type(second->Editor(), {"", "' two"});

        QStringList messages;
        // Answer would press just one box; this timer stays on to collect whatever comes up during
        // the save, and rejecting each box keeps SaveAll from blocking forever.
        QTimer boxes;  // any message box is noted and cancelled
        connect(&boxes, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->reject();
            }
        });
        boxes.start(10);
        const bool saved = window_->SaveAll();
        boxes.stop();
        QCOMPARE(messages, QStringList());
        QVERIFY(saved);
        const std::string file = Read(project_.parent_path() / "CBook.cls");
        // Both typed lines stand in order in the one file, so neither entry was written over the
        // other.
        QVERIFY(file.find("' one\r\n' two\r\n") != std::string::npos);
        QVERIFY(!window_->isWindowModified());
        for (QTreeWidgetItemIterator it(window_->Explorer()); *it; ++it)
            QVERIFY2(!(*it)->text(0).endsWith(u'*'), qPrintable((*it)->text(0)));
        QCOMPARE(second, first);
    }

    // A component path of a megabyte: the explorer's line, the message when it is opened and the
    // message when the path is opened as a module show it shortened, with their start and end.
    void aHugePathIsShortenedInLabelsAndMessages() {
        // 1 << 20 letters plus ".cls" make 1,048,580 characters, against the limit of 1500 checked
        // below for anything shown to the user.
        const std::string huge = std::string(1 << 20, 'a') + ".cls";
        Write(project_, Read(project_) + "Class=CHuge; " + huge + "\r\n");
        Start();
        // The line was appended to the project file, so its component is the last one. Its load
        // error is already known after opening.
        const auto component = host_->Project()->Components().back();
        QVERIFY(!component->LoadError().empty());
        const QString label = window_->Explorer()->ItemOf(*component)->text(0);
        QVERIFY2(label.size() < 1500, qPrintable(label.left(200)));
        QVERIFY(label.contains(u'\u2026'));

        QStringList messages;
        QTimer boxes;  // every message box is noted and closed
        connect(&boxes, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->reject();
            }
        });
        boxes.start(10);
        window_->Explorer()->setFocus();
        window_->Explorer()->setCurrentItem(window_->Explorer()->ItemOf(*component));
        QTest::keyClick(window_->Explorer(), Qt::Key_Return);
        // Opening the path directly goes another way to a message than Enter in the explorer does,
        // so two messages are expected, one for each.
        QVERIFY(!window_->Open(project_.parent_path() / huge));
        boxes.stop();
        QCOMPARE(messages.size(), 2);
        for (const QString& message : messages) {
            QVERIFY2(message.size() < 1500, qPrintable(message.left(200)));
            QVERIFY2(message.contains(u'\u2026') && message.contains(QStringLiteral("aaa")), qPrintable(message));
        }
    }

    void anUnwritableFileIsNamedAndKeepsItsChanges() {
        Start();
        workbench::CodeWindow* code = window_->OpenCodeWindow(host_->Project()->ComponentNamed(u"CBook"));
        code->Editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(code->Editor(), QStringLiteral("' typed"));
        const QString typed = EditorText(*code);

        rlimit old{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // Writing past the file size limit raises SIGXFSZ, whose default action ends the process.
        // Ignored, the write fails with an error instead, which the save can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered, to 40 bytes. The hard limit stays as it was, so the
        // process may raise the soft one again afterwards.
        const rlimit limit{40, old.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        QString message;
        Answer(QMessageBox::Ok, &message);
        // Kept in a variable and checked later: a failing QVERIFY returns at once, and would leave
        // the limit and the ignored signal in force for the tests that follow.
        const bool saved = window_->SaveActive();
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!saved);
        QVERIFY2(message.contains(QStringLiteral("CBook.cls")), qPrintable(message));
        QVERIFY(window_->isWindowModified());
        QCOMPARE(EditorText(*code), typed);
        // With the limit lifted the same save succeeds, which shows the failed one left the window
        // able to try again.
        QVERIFY(window_->SaveActive());
        QVERIFY(!window_->isWindowModified());
    }

    void aComponentThatCannotBeReadIsListedWithItsReason() {
        // Missing, and a Begin block without its End: listed with the reason, no code window.
        Write(project_, Read(project_) + "Class=CGone; CGone.cls\r\nClass=CBroken; CBroken.cls\r\n");
        // The block opened by BEGIN is never closed, so the file exists but its header cannot be
        // read.
        Write(project_.parent_path() / "CBroken.cls", "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1\r\nOption Explicit\r\n");
        Start();
        // Opening is tried before the error is read. A component whose code has not been needed
        // yet gets its error only through that attempt, as CMember does below.
        const auto listedWithReason = [&](const std::shared_ptr<vbhost::FileComponent>& component, const char* file) {
            QVERIFY(component);
            QVERIFY(!window_->OpenCodeWindow(component));
            QVERIFY(!component->LoadError().empty());
            const QString label = window_->Explorer()->ItemOf(*component)->text(0);
            QVERIFY(label.contains(QLatin1String(file)));
            QVERIFY(label.contains(QString::fromStdU16String(component->LoadError())));
            // The tooltip, made when asked, is the file and the reason as they are now.
            QCOMPARE(window_->Explorer()->ItemOf(*component)->toolTip(0),
                     QString::fromStdString(component->Path().string()) + u'\n' +
                         QString::fromStdU16String(component->LoadError()));
        };
        const auto gone = host_->Project()->ComponentNamed(u"CGone");
        const auto broken = host_->Project()->ComponentNamed(u"CBroken");
        QVERIFY(gone && !gone->LoadError().empty());  // known before any code window is asked for
        QVERIFY(broken && broken->LoadError().find(u"has no End") != std::u16string::npos);
        listedWithReason(gone, "CGone.cls");
        listedWithReason(broken, "CBroken.cls");
        // A file gone after the project opened and before its code was first needed.
        const auto member = host_->Project()->ComponentNamed(u"CMember");
        QVERIFY(member && member->LoadError().empty());
        std::filesystem::remove(project_.parent_path() / "CMember.cls");
        listedWithReason(member, "CMember.cls");
        // The unreadable components do not keep the rest of the project from opening.
        QVERIFY(window_->OpenCodeWindow(host_->Project()->ComponentNamed(u"CBook")));
    }

    void theEndOfTheLongestLineStaysReachableAsLinesGrowAndShrink() {
        Start();
        workbench::CodeWindow* code = OpenWithEnter("CBook");
        QVERIFY(code);
        // References to the same editor and document stay good throughout, since the code window
        // is not closed during the test.
        QPlainTextEdit& editor = *code->Editor();
        QTextDocument& document = *editor.document();
        // The caret at the end of each line in turn, shown inside the window; no line wraps.
        const auto endOfEveryLineShown = [&] {
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                QTextCursor cursor(block);
                cursor.movePosition(QTextCursor::EndOfBlock);
                editor.setTextCursor(cursor);
                editor.ensureCursorVisible();
                // The caret's centre has to lie inside the viewport after scrolling. If the scroll
                // range lagged behind the longest line, the caret would stay outside and the test
                // would stop here.
                if (!editor.viewport()->rect().contains(editor.cursorRect().center())) return false;
            }
            // A wrapped block takes up more than one line, so the two counts are equal only when
            // nothing wraps.
            return document.lineCount() == document.blockCount();
        };
        QVERIFY(endOfEveryLineShown());
        const int line = 3;
        code->GoToLine(line);
        QTest::keyClick(&editor, Qt::Key_End);
        const QString grown(300, u'x');
        QTest::keyClicks(&editor, grown);
        QVERIFY(editor.document()->findBlockByNumber(line - 1).text().endsWith(grown));
        QVERIFY(endOfEveryLineShown());
        code->GoToLine(line);
        QTest::keyClick(&editor, Qt::Key_End);
        // One Backspace for each typed character takes the line back to its old length, so the
        // longest line shrinks in 300 small steps and is then grown again on the new line below.
        for (qsizetype i = 0; i < grown.size(); ++i) QTest::keyClick(&editor, Qt::Key_Backspace);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, QString(200, u'y'));
        QVERIFY(endOfEveryLineShown());
        QCOMPARE(QString::fromStdU16String(code->Component()->Module()->Lines(line + 1)), QString(200, u'y'));
    }

    void vbColoursKeywordsCommentsAndStrings() {
        QTextDocument document;
        workbench::VbHighlighter highlighter(&document);
        // The doubled quote inside the string stands for one quote and does not end it; the third
        // one does. Neither the Rem nor the apostrophe between the quotes may start a comment, and
        // the Dim after the real apostrophe must not be coloured as a keyword.
        document.setPlainText(QStringLiteral("Dim s As String: s = \"Rem 'x\"\"\" ' Dim\nx.Rem = 1 Rem End Sub"));
        highlighter.rehighlight();
        // The colour of each character, as letters: k keyword, c comment, s string, . plain.
        const auto colours = [&](int blockNumber) {
            const QTextBlock block = document.findBlockByNumber(blockNumber);
            // A block's length counts its separator, which has no character to colour, hence the
            // minus one.
            QString map(block.length() - 1, u'.');
            for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
                const QColor colour = range.format.foreground().color();
                // Any colour other than the keyword and comment ones is written as a string, so an
                // unexpected colour shows up as an s in the comparison.
                const QChar mark = colour == QColor(0, 0, 160) ? u'k' : colour == QColor(0, 128, 0) ? u'c' : u's';
                for (int i = range.start; i < range.start + range.length; ++i) map[i] = mark;
            }
            return map;
        };
        // The ten s letters are the string with both its outer quotes, and the five c letters run
        // from the apostrophe to the end of the line.
        QCOMPARE(colours(0), QStringLiteral("kkk...kk.kkkkkk......ssssssssss.ccccc"));
        QCOMPARE(colours(1), QStringLiteral("..........ccccccccccc"));  // a member named Rem is no comment
    }

    void vbColoursFollowAnEditAndKeepComposedText() {
        QTextDocument document;
        document.documentLayout();  // edits are told to a document with a layout, as an editor's is
        workbench::VbHighlighter highlighter(&document);
        document.setPlainText(QStringLiteral("Dim x\nx = 1"));
        highlighter.rehighlight();
        const auto ranges = [&](int blockNumber) {
            QList<std::pair<int, int>> spans;
            for (const QTextLayout::FormatRange& range : document.findBlockByNumber(blockNumber).layout()->formats())
                spans.append({range.start, range.length});
            return spans;
        };
        // The line becomes "' Dim x", seven characters, so a single range from 0 to 7 replaces the
        // keyword range. The second line, "x = 1", has nothing to colour.
        QTextCursor(document.firstBlock()).insertText(QStringLiteral("' "));
        QCOMPARE(ranges(0), (QList<std::pair<int, int>>{{0, 7}}));  // the line is a comment now
        QCOMPARE(ranges(1), (QList<std::pair<int, int>>{}));
        // Text an input method is composing after "' ": its underline stays, the comment reaches past it.
        QTextLayout& layout = *document.firstBlock().layout();
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        // Composed text is shown by the layout but is not part of the document, and format
        // positions count it. The underline at 2 with length 2 therefore covers "ab".
        layout.setPreeditArea(2, QStringLiteral("ab"));
        layout.setFormats({{2, 2, underline}});
        QTextCursor end(document.firstBlock());
        end.movePosition(QTextCursor::EndOfBlock);
        end.insertText(QStringLiteral("y"));
        // With the y the line has 8 characters in the document, and the 2 composed ones make 10,
        // the length of the comment range. The underline comes first in the list and keeps its own
        // place.
        QCOMPARE(ranges(0), (QList<std::pair<int, int>>{{2, 2}, {0, 10}}));
        QVERIFY(layout.formats().front().format.fontUnderline());
    }

    void lineDiffKeepsTheCommonLines() {
        const std::vector<std::u16string> before{u"a", u"b", u"c", u"d"};
        // Starts count from 0 in their own list: c is at 2 in the old lines and y at 4 in the new
        // ones. The unchanged a, b and d lie between the hunks and keep them apart.
        const auto hunks = DiffLines(before, {u"x", u"a", u"b", u"d", u"y"});
        QCOMPARE(hunks.size(), std::size_t(3));
        QCOMPARE(hunks[0].oldCount + hunks[0].newCount, std::size_t(1));  // x inserted
        QCOMPARE(hunks[1].oldStart, std::size_t(2));                       // c removed
        QCOMPARE(hunks[2].newStart, std::size_t(4));                       // y appended
        QVERIFY(DiffLines(before, before).empty());
    }

private:
    // The order is that of a real start: the add-in list is read, the project is opened, the
    // window is shown, and only then is start-up completed, which gives connected add-ins their
    // menu items. Tests write their list and project files before calling this.
    void Start() {
        window_->StartUp();
        QVERIFY(window_->Open(project_));
        window_->show();
        window_->CompleteStartup();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Opens the component as a user would, by selecting its row and pressing Enter. The name must
    // belong to a component of the project, since the lookup is dereferenced; the result is null
    // when no code window is active, so callers check it.
    workbench::CodeWindow* OpenWithEnter(const char* name) {
        auto* explorer = window_->Explorer();
        QTreeWidgetItem* item = explorer->ItemOf(*host_->Project()->ComponentNamed(QString::fromLatin1(name).toStdU16String()));
        explorer->setFocus();
        explorer->setCurrentItem(item);
        QTest::keyClick(explorer, Qt::Key_Return);
        return window_->ActiveCodeWindow();
    }

    // Types the texts with Enter between them.
    static void Type(QWidget* editor, const QStringList& lines) {
        // Enter comes before every text but the first: {"", "' mine"} is Enter and then the text,
        // {"a", "b"} is a, Enter, b.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClicks(editor, lines[i]);
        }
    }

    static std::vector<std::u16string> Lines(const QString& text) {
        std::vector<std::u16string> lines;
        for (const QString& line : text.split(u'\n')) lines.push_back(line.toStdU16String());
        return lines;
    }

    static void ClickLine(workbench::CodeWindow& code, int line) {
        QTextCursor cursor(code.Editor()->document()->findBlockByNumber(line - 1));
        code.Editor()->setTextCursor(cursor);
        // Scrolls first, because the rectangle taken below is in viewport coordinates and would
        // point to the wrong place if the line moved afterwards.
        code.Editor()->ensureCursorVisible();
        cursor.movePosition(QTextCursor::EndOfBlock);
        const QRect rect = code.Editor()->cursorRect(cursor);
        // The click falls at the end of the line's text, one pixel to the left of the caret's
        // centre. It goes to the viewport, the widget that receives an editor's mouse events.
        QTest::mouseClick(code.Editor()->viewport(), Qt::LeftButton, {}, rect.center() - QPoint(1, 0));
    }

    // Gives the first line of the selection, counted from 1; with nothing selected that is the
    // caret's line.
    static int PaneLine(vbhost::FileCodeModule& module) {
        std::int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
        module.CodePane()->GetSelection(line, column, endLine, endColumn);
        return line;
    }

    static QString EditorText(const workbench::CodeWindow& code) { return code.Editor()->toPlainText(); }

    // Lines are numbered from 1 and joined without a final line break, the same shape toPlainText
    // gives, so the result can be compared directly with EditorText.
    static QString ModuleText(vbhost::FileCodeModule& module) {
        QStringList lines;
        for (std::int32_t i = 1; i <= module.CountOfLines(); ++i) lines << QString::fromStdU16String(module.Lines(i));
        return lines.join(u'\n');
    }

    // Writes each procedure as name/kind@line, so lists compare as plain strings and a mismatch
    // can be read in the test output. The kind keeps the Get and Let of one property apart.
    static QStringList ProcedureList(vbhost::FileCodeModule& module) {
        QStringList list;
        for (const auto& entry : module.ProcedureList())
            list << QString::fromStdU16String(entry.name) + u'/' + QString::number(entry.kind) + u'@' +
                        QString::number(entry.headingLine);
        return list;
    }

    // The name picks only the target folder; the source is the same example each time, so two
    // copies begin with equal contents. An existing target is removed first, because the copy
    // reports an error for a file that is already there.
    std::filesystem::path CopyExample(const std::string& name) const {
        const std::filesystem::path target = home_.path().toStdString() + "/" + name;
        std::filesystem::remove_all(target);
        std::filesystem::copy(TAVROLIN_TEST_DATA "/../../examples/Library", target, std::filesystem::copy_options::recursive);
        return target / "Library.vbp";
    }

    // Members are destroyed from the last to the first: the window before its host, the host
    // before the window system and clipboard handed to the add-in, and the scratch folder after
    // everything that may still use its files.
    QTemporaryDir home_;
    qt::QtWindowSystem windows_;
    RecordingClipboard clipboard_;
    std::filesystem::path project_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

// Supplies a main that creates the application object the widgets need and runs the private slots
// one after another. The plain private functions, such as Start and Type, are not run as tests.
QTEST_MAIN(WorkbenchTest)
#include "WorkbenchTest.moc"
