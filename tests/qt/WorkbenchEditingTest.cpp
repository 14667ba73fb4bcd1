// The workbench's code window and project window as a VB6 programmer uses them, offscreen, with
// real key and mouse events: the modified marks following undo back to the saved text, the
// editing keys, the colours from the palette, the project window's folders.

#include "addin/Addin.h"
#include "platform/os/Files.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/ProjectExplorer.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/DialogDoubles.h"
#include "testing/ModuleText.h"
#include "testing/WorkbenchProject.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QPalette>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace tavrolin;

namespace {

std::string Read(const std::filesystem::path& path) { return ReadFileBytes(path); }

// Binary mode keeps the \r\n line ends as given, where text mode on Windows would turn them into
// \r\r\n and spoil the byte comparisons. An existing file is replaced, and the temporary stream
// closes at the end of the statement, so the bytes can be read back as soon as this returns.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The contrast of two colours as WCAG measures it: 1 (the same) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
    // Relative luminance of an sRGB colour: a channel in 0..1 is first made linear, then weighted.
    // The weights add up to 1, so white gives 1 and black gives 0.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21, and a colour against
    // itself is 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Sets just the five roles passed in, with text serving both Text and WindowText; the remaining
// roles stay as a default QPalette has them. Window and Base are separate because an editor paints
// on Base.
QPalette Palette(const QColor& window, const QColor& base, const QColor& text, const QColor& highlight) {
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Highlight, highlight);
    return palette;
}

// A form with controls, a control array inside a frame, menus, and procedures of each kind.
const std::string kForm =
    "VERSION 5.00\r\n"
    "Begin VB.Form frmShelf \r\n"
    "   Caption         =   \"Shelf\"\r\n"
    "   Begin VB.TextBox txtName \r\n"
    "      BeginProperty Font \r\n"
    "         Name            =   \"Arial\"\r\n"
    "         Index           =   3\r\n"
    "      EndProperty\r\n"
    "   End\r\n"
    "   Begin VB.CommandButton cmdOK \r\n"
    "      Caption         =   \"OK\"\r\n"
    "   End\r\n"
    "   Begin VB.Frame fraKinds \r\n"
    "      Begin VB.OptionButton optKind \r\n"
    "         Index           =   1\r\n"
    "      End\r\n"
    "      Begin VB.OptionButton optKind \r\n"
    "         Index           =   0\r\n"
    "      End\r\n"
    "   End\r\n"
    "   Begin VB.Menu mnuFile \r\n"
    "      Begin VB.Menu mnuFileExit \r\n"
    "      End\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"frmShelf\"\r\n"
    "Attribute VB_PredeclaredId = True\r\n"
    "Option Explicit\r\n"                        // 1
    "\r\n"                                       // 2
    "Private Sub cmdOK_Click()\r\n"              // 3
    "    Unload Me\r\n"                          // 4
    "End Sub\r\n"                                // 5
    "Private Sub Form_Load()\r\n"                // 6
    "End Sub\r\n"                                // 7
    "Private Sub Helper()\r\n"                   // 8
    "End Sub\r\n"                                // 9
    "Public Property Get Count() As Long\r\n"    // 10
    "End Property\r\n"                           // 11
    "Public Property Let Count(ByVal n As Long)\r\n"  // 12
    "End Property\r\n";                          // 13

// Picks the item of that text from a drop-down list with the mouse, as shown.
bool Pick(QComboBox& box, const QString& text) {
    const int index = box.findText(text);
    // findText gives -1 for a text the list lacks; failing here keeps the click from landing on
    // some other row.
    if (index < 0) return false;
    box.showPopup();
    QAbstractItemView& view = *box.view();
    // The popup is a window of its own. Until it is exposed its rows may have no final geometry,
    // and visualRect below would give a wrong place to click.
    if (!QTest::qWaitForWindowExposed(view.window())) return false;
    const QModelIndex item = view.model()->index(index, 0);
    // A row beyond the visible part of a long list has a rectangle outside the viewport, so it is
    // scrolled into view before its centre is clicked.
    view.scrollTo(item);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(item).center());
    // The popup hides once the click is accepted. True means that it closed within two seconds,
    // not that the wanted item became current, so callers check the outcome themselves.
    return QTest::qWaitFor([&] { return !view.window()->isVisible(); }, 2000);
}

QStringList Texts(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
    return texts;
}

// Reads the weight from the item's own font data. An item without a font role yields a default
// QFont, which counts as not bold as long as the application's font is not bold.
QStringList BoldTexts(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        if (box.itemData(i, Qt::FontRole).value<QFont>().bold()) texts << box.itemText(i);
    return texts;
}

// A class whose shown lines are numbered in the comments below; a hidden line follows line 2.
const std::string kBlock =
    tavrolin::testing::ClassHeader("CBlock") +
        "Option Explicit\r\n"                                  // 1
    "Private m_A As Long\r\n"                              // 2
    "Attribute m_A.VB_VarDescription = \"A\"\r\n"
    "Public Sub Run()\r\n"                                 // 3
    "If m_A Then\r\n"                                      // 4
    "m_A = 1\r\n"                                          // 5
    "  ' noted\r\n"                                        // 6
    "End If\r\n"                                           // 7
    "End Sub\r\n"                                          // 8
    "Private Function Twice(ByVal n As Long) As Long\r\n"  // 9
    "    Twice = 2 * n\r\n"                                // 10
    "End Function\r\n";                                    // 11

}  // namespace

// Each test function, and each data row, runs between init and cleanup with a project, host and
// window of its own, so edits and saves do not reach the next one. Tests open a code window
// through Open, send input to its editor, and compare the module behind it with the editor's text
// or the file's bytes.
class WorkbenchEditingTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        project_ = tavrolin::testing::ExampleProjectIn(
            home_, {{"CBlock.cls", kBlock, "Class=CBlock; CBlock.cls"}, {"frmShelf.frm", kForm, "Form=frmShelf.frm"}});
        // The old window was built on *host_, so it must be gone before the next line's assignment
        // destroys that host.
        window_.reset();
        host_ = std::make_unique<vbhost::Host>();
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);
        QVERIFY(window_->Open(project_));
        window_->show();
        // Key events, focus and grabbed pixels depend on a window that is really shown, so no test
        // starts before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        // The application's palette is global and outlives the window; without this reset a dark
        // row of the colour test would carry over into later tests.
        QApplication::setPalette(QPalette());
        tavrolin::testing::CloseDiscarding(window_, host_);
    }

    // The title's, the tab's and the explorer's marks go when undo reaches the text read or
    // saved, and come back on redo; closing the window there leaves the component saved.
    void theModifiedMarksFollowUndoToTheSavedText() {
        workbench::CodeWindow* code = Open(u"CBook");
        const auto component = code->Component();
        // Four signs have to agree: the main window, the tab, the explorer's item and the code
        // window. QVERIFY would report no more than a false result, so the warning prints which of
        // the marks differ.
        const auto marked = [&] {
            const bool title = window_->isWindowModified();
            const bool tab = window_->Tabs()->tabText(window_->Tabs()->indexOf(code)).endsWith(u'*');
            const bool explorer = window_->Explorer()->ItemOf(*component)->text(0).endsWith(u'*');
            if (title != tab || tab != explorer || code->isWindowModified() != title)
                qWarning("marks disagree: title %d, tab %d, explorer %d", title, tab, explorer);
            return title && tab && explorer && code->isWindowModified();
        };
        // Written out rather than as !marked(), which would already hold when a single one of the
        // four marks had gone.
        const auto unmarked = [&] {
            return !window_->isWindowModified() && !code->isWindowModified() &&
                   !window_->Tabs()->tabText(window_->Tabs()->indexOf(code)).endsWith(u'*') &&
                   !window_->Explorer()->ItemOf(*component)->text(0).endsWith(u'*');
        };
        code->GoToLine(3);
        // These five keystrokes have to merge into one undo step, since a single Ctrl+Z below is
        // expected to reach the text as read.
        QTest::keyClicks(code->Editor(), QStringLiteral("' one"));
        QVERIFY(marked());
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(unmarked());
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(marked());

        // Saved with the typing; a further edit undone comes back to the saved text, and one more
        // undo leaves it.
        QTest::keyClick(code->Editor(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(unmarked());
        // Taken from disk right after the save, as the reference for the serialized module and for
        // the file after the tab is closed.
        const std::string saved = Read(component->Path());
        // Typing after a save must start an undo step of its own. Merged with the earlier typing,
        // it would take \"' one\" away with it on the next Ctrl+Z, and the undo would jump over
        // the saved text.
        QTest::keyClicks(code->Editor(), QStringLiteral(" two"));
        QVERIFY(marked());
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(unmarked());
        // This undo arrives at the text first read from the file, which no longer equals the file
        // since the save; being back at the start therefore counts as modified.
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(marked());
        // Redo reaches the saved text from the other side, so the marks have to go whichever
        // direction leads there.
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(unmarked());
        QCOMPARE(component->Module()->Serialize(), saved);

        // Closed there: nothing to save, no prompt.
        QTest::mouseClick(window_->Tabs()->tabBar()->tabButton(window_->Tabs()->indexOf(code), QTabBar::RightSide),
                          Qt::LeftButton);
        // Retried because the tab may go only once further events are processed.
        QTRY_COMPARE(window_->Tabs()->count(), 0);
        QVERIFY(!component->HasUnsavedChanges());
        QVERIFY(!window_->isWindowModified());
        QVERIFY(!window_->Explorer()->ItemOf(*component)->text(0).endsWith(u'*'));
        // Closing at the saved text leaves the bytes on disk as the save wrote them.
        QCOMPARE(Read(component->Path()), saved);
    }

    // After an undo past the saved text, a new edit leaves no way back to it.
    void aNewEditAfterUndoingPastTheSavedTextStaysMarked() {
        workbench::CodeWindow* code = Open(u"CBook");
        code->GoToLine(3);
        QTest::keyClicks(code->Editor(), QStringLiteral("a"));
        QTest::keyClick(code->Editor(), Qt::Key_S, Qt::ControlModifier);
        // The file now holds \"a\" while the editor is back at the text before it, so the saved
        // state lies one redo ahead.
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window_->isWindowModified());
        // Typing \"b\" drops the redo step that led to \"a\". From here undo and redo move between
        // the text without either letter and the text with \"b\", and neither matches the file, so
        // the marks must stay in both places.
        QTest::keyClicks(code->Editor(), QStringLiteral("b"));
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window_->isWindowModified());
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(window_->isWindowModified());
        QVERIFY(code->isWindowModified());
    }

    // A module changed before its window opened has no saved text to come back to by undo.
    void aModuleChangedBeforeItsWindowOpenedStaysMarked() {
        const auto component = host_->Project()->ComponentNamed(u"CMember");
        // Changed through the module before an editor exists, so the editor's undo history starts
        // at a text that already differs from the file.
        component->Module()->InsertLines(1, u"' before\r\n");
        workbench::CodeWindow* code = Open(u"CMember");
        code->GoToLine(2);
        QTest::keyClicks(code->Editor(), QStringLiteral("x"));
        // Undo returns to the text the window opened with, which still holds the inserted line. An
        // empty undo history is therefore not enough to call the module saved.
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window_->isWindowModified());
        QVERIFY(code->isWindowModified());
    }

    // Ctrl+Y cuts the caret's line to the clipboard in one undo step; Redo is Ctrl+Shift+Z, in
    // the Edit menu too.
    void ctrlYCutsTheCaretsLine() {
        workbench::CodeWindow* code = Open(u"CBlock");
        vbhost::FileCodeModule& module = *code->Component()->Module();
        const std::string original = module.Serialize();
        code->GoToLine(2);
        // Moves the caret off the first column, to show that the whole line is cut wherever in it
        // the caret stands.
        QTest::keyClick(code->Editor(), Qt::Key_Right);
        QTest::keyClick(code->Editor(), Qt::Key_Y, Qt::ControlModifier);
        // The clipboard gets the line with a plain \\n at its end, unlike the \\r\\n of the file.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Private m_A As Long\n"));
        // Eleven shown lines less the one cut. The hidden attribute line is not part of this count
        // and is checked separately below.
        QCOMPARE(module.CountOfLines(), 10);
        QCOMPARE(Line(module, 2), QStringLiteral("Public Sub Run()"));
        QCOMPARE(code->Editor()->textCursor().blockNumber(), 1);
        const std::string cut = module.Serialize();
        // The hidden attribute describes the variable declared on the cut line, so it has to go
        // with it; left behind, it would refer to a member that no longer exists.
        QVERIFY(cut.find("m_A.VB_VarDescription") == std::string::npos);
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        // Undo has to bring back the hidden line as well, which the editor does not show;
        // comparing the file's bytes proves it where comparing the shown text could not.
        QCOMPARE(module.Serialize(), original);
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(module.Serialize(), cut);
        // The action is found by its menu text, ampersand included, so a changed caption makes the
        // check below fail.
        QAction* redo = nullptr;
        for (QAction* action : window_->findChildren<QAction*>())
            if (action->text() == QStringLiteral("&Redo")) redo = action;
        QVERIFY(redo);
        QCOMPARE(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));

        // The last line takes the line end before it; the module keeps its other lines.
        code->GoToLine(module.CountOfLines());
        QTest::keyClick(code->Editor(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(module.CountOfLines(), 9);
        QCOMPARE(Line(module, 9), QStringLiteral("    Twice = 2 * n"));
        QCOMPARE(code->Editor()->toPlainText(), ShownText(module));
    }

    // Ctrl+Down visits each procedure's heading in turn, Ctrl+Up goes back; from inside a
    // procedure Ctrl+Up goes to the one before it.
    void ctrlUpAndDownGoFromProcedureToProcedure() {
        workbench::CodeWindow* code = Open(u"CBlock");
        // Turns the editor's block number, counted from 0, into the line number from 1 that the
        // modules and GoToLine use.
        const auto caretLine = [&] { return code->Editor()->textCursor().blockNumber() + 1; };
        code->GoToLine(1);
        QTest::keyClick(code->Editor(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(caretLine(), 3);
        QTest::keyClick(code->Editor(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(caretLine(), 9);
        QCOMPARE(code->Procedures()->currentText(), QStringLiteral("Twice"));
        // There is no procedure after Twice, so the caret stays on its heading instead of running
        // to the end or wrapping round.
        QTest::keyClick(code->Editor(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(caretLine(), 9);
        QTest::keyClick(code->Editor(), Qt::Key_Down);
        QTest::keyClick(code->Editor(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(caretLine(), 3);
        // At the first procedure the caret stays as well; it does not go up into the declarations.
        QTest::keyClick(code->Editor(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(caretLine(), 3);
        // Moving about must leave the text alone, down to the bytes.
        QCOMPARE(code->Component()->Module()->Serialize(), kBlock);
    }

    // Tab and Shift+Tab on selected lines, Comment Block and Uncomment Block: the lines as
    // edited, selected whole, the hidden line kept; one Ctrl+Z gives back the file's bytes.
    void blockEditsChangeTheSelectedLinesInOneStep_data() {
        // One row is one edit: a key, or an action by its object name, then the first line and how
        // far to extend the selection. The expected lines are as many as the selection covers, or
        // the caret's line when down is 0.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("down");  // lines selected with Shift+Down from column 1
        QTest::addColumn<QStringList>("expected");  // lines `line`.. after the edit
        QTest::newRow("tab, two lines") << "tab" << 2 << 2 << QStringList{"    Private m_A As Long", "    Public Sub Run()"};
        // Without a selection Tab is ordinary typing: a tab character goes in at the caret, not
        // the four spaces of a block indent.
        QTest::newRow("tab, no selection") << "tab" << 4 << 0 << QStringList{"\tIf m_A Then"};
        // The first line has no indent and stays as it is; the second has two spaces, less than a
        // full step of four, and loses just those.
        QTest::newRow("shift+tab") << "backtab" << 5 << 2 << QStringList{"m_A = 1", "' noted"};
        QTest::newRow("shift+tab, caret's line") << "backtab" << 10 << 0 << QStringList{"Twice = 2 * n"};
        QTest::newRow("comment") << "CommentBlockAction" << 1 << 2 << QStringList{"'Option Explicit", "'Private m_A As Long"};
        // Just the apostrophe goes: two spaces before it and one after it leave three in front of
        // \"noted\". The line without an apostrophe is not changed.
        QTest::newRow("uncomment") << "UncommentBlockAction" << 5 << 2 << QStringList{"m_A = 1", "   noted"};
        QTest::newRow("indent") << "IndentAction" << 7 << 1 << QStringList{"    End If"};
        QTest::newRow("outdent") << "OutdentAction" << 10 << 1 << QStringList{"Twice = 2 * n"};
    }
    void blockEditsChangeTheSelectedLinesInOneStep() {
        QFETCH(QString, edit);
        QFETCH(int, line);
        QFETCH(int, down);
        QFETCH(QStringList, expected);
        workbench::CodeWindow* code = Open(u"CBlock");
        vbhost::FileCodeModule& module = *code->Component()->Module();
        code->GoToLine(line);
        // From column 1, each press extends the selection to the start of the next line, so the
        // lines covered are exactly `down`.
        for (int i = 0; i < down; ++i) QTest::keyClick(code->Editor(), Qt::Key_Down, Qt::ShiftModifier);
        if (edit == QLatin1String("tab")) QTest::keyClick(code->Editor(), Qt::Key_Tab);
        else if (edit == QLatin1String("backtab")) QTest::keyClick(code->Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        else {
            // The remaining values of `edit` are object names of the window's actions, the same
            // ones a menu or toolbar would trigger.
            QAction* action = window_->findChild<QAction*>(edit);
            QVERIFY(action);
            action->trigger();
        }
        for (qsizetype i = 0; i < expected.size(); ++i) QCOMPARE(Line(module, line + static_cast<int>(i)), expected[i]);
        // These edits change lines in place, so the count stays at 11.
        QCOMPARE(module.CountOfLines(), 11);
        QCOMPARE(code->Editor()->toPlainText(), ShownText(module));
        // The search starts at \"Long\" to match the declaration with or without an indent or
        // apostrophe in front, while still requiring the attribute line directly after it.
        QVERIFY(module.Serialize().find("Long\r\nAttribute m_A.VB_VarDescription = \"A\"\r\n") != std::string::npos);
        if (down > 0) {
            const QTextCursor cursor = code->Editor()->textCursor();
            // selectedText separates lines with U+2029 instead of \\n. A selection running on to
            // the start of the next line would add an empty string to the split, so equality also
            // means that it ends at the last line's end.
            QCOMPARE(cursor.selectedText().split(QChar::ParagraphSeparator), expected);
        }
        const std::string edited = module.Serialize();
        // A single Ctrl+Z for however many lines were edited; the comparison with kBlock covers
        // the hidden line too.
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(module.Serialize(), kBlock);
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(module.Serialize(), edited);
    }

    // The code window's colours come from the palette, a dark set on a dark one, and follow it
    // when it changes: keywords, comments and strings readable on the background, the current
    // line's text on its highlight, the gutter near the background.
    void theCodeColoursFollowThePalette_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("dark") << Palette(QColor(45, 45, 45), QColor(30, 30, 30), Qt::white, QColor(42, 130, 218));
        // A highlight of the same white as the text: used as it is for the current line, it would
        // make the text on it vanish (contrast 1). This row and the black one below force the
        // line's colour to be adapted.
        QTest::newRow("dark, white highlight") << Palette(QColor(45, 45, 45), Qt::black, Qt::white, Qt::white);
        QTest::newRow("light") << Palette(QColor(240, 240, 240), Qt::white, Qt::black, QColor(48, 140, 198));
        QTest::newRow("light, black highlight") << Palette(QColor(240, 240, 240), Qt::white, Qt::black, Qt::black);
    }
    void theCodeColoursFollowThePalette() {
        QFETCH(QPalette, palette);
        workbench::CodeWindow* code = Open(u"CBlock");
        // Set after the window is open, so the row tests following a change and not just the
        // colours chosen at creation.
        QApplication::setPalette(palette);
        // Lets the editor handle the palette change before its colours are read.
        QCoreApplication::processEvents();
        workbench::CodeEditor& editor = *code->Editor();
        const QColor base = editor.palette().color(QPalette::Base);
        const QColor text = editor.palette().color(QPalette::Text);
        // Confirms that the editor really took the new background; the contrasts below would
        // otherwise be measured against the wrong one.
        QCOMPARE(base, palette.color(QPalette::Base));
        // The colour of the first character of a line as the highlighter made it.
        const auto colourAt = [&](int line, int column) {
            // Reads the formats the highlighter put on the block's layout. Ranges count from the
            // start of the block and exclude their end. A column outside all of them gives an
            // invalid QColor, which the caller's isValid check turns into a failure.
            const QTextBlock block = editor.document()->findBlockByNumber(line - 1);
            for (const QTextLayout::FormatRange& range : block.layout()->formats())
                if (range.start <= column && column < range.start + range.length) return range.format.foreground().color();
            return QColor();
        };
        for (const auto& [line, column] : {std::pair{1, 0}, std::pair{6, 2}}) {
            const QColor colour = colourAt(line, column);
            QVERIFY(colour.isValid());
            // 4.5 is the WCAG AA minimum for normal text.
            QVERIFY2(Contrast(colour, base) >= 4.5, qPrintable(colour.name() + " on " + base.name()));
        }
        code->GoToLine(2);
        // The caret's line is painted in the current line's colour, right of its text.
        editor.viewport()->repaint();
        // The grabbed image is in device pixels while widget coordinates are logical, hence the
        // factor on both coordinates below: at a ratio of 2, a point at x = 100 is pixel 200.
        const QImage shown = editor.viewport()->grab().toImage();
        const QRect caret = editor.cursorRect();
        const QColor line = shown.pixelColor(qRound((editor.viewport()->width() - 3) * shown.devicePixelRatio()),
                                             qRound(caret.center().y() * shown.devicePixelRatio()));
        QCOMPARE(line, editor.Colours().currentLine);
        // Stricter than for the highlighted words: 7 is the WCAG AAA level, asked of the plain
        // text on the current line.
        QVERIFY2(Contrast(text, line) >= 7, qPrintable(text.name() + " on " + line.name()));
        // Readable text alone could be had by not highlighting at all, so the line must also
        // differ from the background.
        QVERIFY(line != base);
        // Here a low contrast is wanted: the gutter may barely stand out from the background,
        // while its numbers need at least 3 against the gutter itself.
        QVERIFY(Contrast(editor.Colours().margin, base) < 1.5);
        QVERIFY(Contrast(editor.Colours().marginText, editor.Colours().margin) >= 3);
    }

    // The project window: each folder sorted by name regardless of case, in the order VB6 programmers
    // know; Toggle Folders gives one sorted list and back; labels never cut off, the file in the
    // tooltip.
    void theProjectWindowSortsWithinFoldersAndTogglesThem() {
        const std::filesystem::path folder = project_.parent_path();
        // Writes the smallest designer file these tests need: a root object of the given type and
        // the VB_Name attribute. The name appears in both places and has to be the same.
        const auto module = [&](const char* file, const char* begin, const char* name) {
            Write(folder / file, std::string("VERSION 5.00\r\nBegin ") + begin + " " + name + "\r\nEnd\r\nAttribute VB_Name = \"" +
                                     name + "\"\r\nOption Explicit\r\n");
        };
        module("ctlShelfWithAVeryLongNameThatNeedsRoom.ctl", "VB.UserControl", "ctlShelfWithAVeryLongNameThatNeedsRoom");
        module("ppgShelf.pag", "VB.PropertyPage", "ppgShelf");
        module("docShelf.dob", "VB.UserDocument", "docShelf");
        module("frmAbout.frm", "VB.Form", "frmAbout");
        // The names differ in the case of their first letter on purpose: sorted by character code,
        // CAuthor would come before cAddress, while regardless of case cAddress comes first.
        for (const char* name : {"cAddress", "CAuthor"})
            Write(folder / (std::string(name) + ".cls"),
                  std::string("VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1\r\nEND\r\nAttribute VB_Name = \"") + name + "\"\r\n");
        Write(folder / "notes.txt", "notes\r\n");
        Write(folder / "Library.res", "");
        // Read is evaluated before Write empties the file, so the old entries survive and the new
        // ones follow them. They are listed out of order, CAuthor before cAddress, so showing them
        // in file order would fail the checks below.
        Write(project_, Read(project_) +
                            "UserControl=ctlShelfWithAVeryLongNameThatNeedsRoom.ctl\r\nRelatedDoc=notes.txt\r\n"
                            "PropertyPage=ppgShelf.pag\r\nUserDocument=docShelf.dob\r\nForm=frmAbout.frm\r\n"
                            "Class=CAuthor; CAuthor.cls\r\nClass=cAddress; cAddress.cls\r\nResFile32=\"Library.res\"\r\n");
        // The project was opened in init before these files existed; opening it again in the same
        // window brings them in.
        QVERIFY(window_->Open(project_));
        workbench::ProjectExplorer& explorer = *window_->Explorer();
        // Labels have the form \"name (file)\"; this keeps the part before the bracket. A folder's
        // label such as \"Forms\" has none and comes back whole.
        const auto name = [](const QTreeWidgetItem* item) { return item->text(0).section(QStringLiteral(" ("), 0, 0); };
        const auto children = [&](const QTreeWidgetItem* item) {
            QStringList names;
            for (int i = 0; i < item->childCount(); ++i) names << name(item->child(i));
            return names;
        };
        const QTreeWidgetItem* root = explorer.topLevelItem(0);
        QCOMPARE(children(root), (QStringList{"Forms", "Modules", "Class Modules", "User Controls", "Property Pages",
                                              "User Documents", "Related Documents"}));
        QCOMPARE(children(root->child(0)), (QStringList{"frmAbout", "frmMain", "frmShelf"}));
        QCOMPARE(children(root->child(2)), (QStringList{"cAddress", "CAuthor", "CBlock", "CBook", "CLoans", "CMember"}));
        // The resource file and the related document share a folder, although they come from
        // different kinds of entries in the project file.
        QCOMPARE(children(root->child(6)), (QStringList{"Library.res", "notes.txt"}));

        const auto author = host_->Project()->ComponentNamed(u"CAuthor");
        // Selected before the toggle, so that keeping the current item can be checked both ways.
        explorer.Select(*author);
        auto* tools = window_->findChild<QToolBar*>(QStringLiteral("ProjectTools"));
        QVERIFY(tools);
        QWidget* toggle = tools->widgetForAction(explorer.ToggleFoldersAction());
        QVERIFY(toggle);
        QTest::mouseClick(toggle, Qt::LeftButton);
        // Fetched anew, since the toggle rearranges the tree and an item pointer taken before it
        // may no longer be valid.
        root = explorer.topLevelItem(0);
        // Fifteen entries, the sum of the seven folders' contents: 3 forms, 1 module, 6 classes, 1
        // control, 1 page, 1 document and 2 related files. Ignoring case puts Library.res between
        // frmShelf and modMain.
        QCOMPARE(children(root), (QStringList{"cAddress", "CAuthor", "CBlock", "CBook", "CLoans", "CMember",
                                              "ctlShelfWithAVeryLongNameThatNeedsRoom", "docShelf", "frmAbout",
                                              "frmMain", "frmShelf", "Library.res", "modMain", "notes.txt", "ppgShelf"}));
        // The current item must be the one that stands for the same component in the new
        // arrangement.
        QCOMPARE(explorer.currentItem(), explorer.ItemOf(*author));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(explorer.topLevelItem(0)->childCount(), 7);
        QCOMPARE(explorer.currentItem(), explorer.ItemOf(*author));

        // A pane narrower than a label scrolls; the label is whole and the tooltip is the file.
        const auto control = host_->Project()->ComponentNamed(u"ctlShelfWithAVeryLongNameThatNeedsRoom");
        QTreeWidgetItem* item = explorer.ItemOf(*control);
        QCOMPARE(item->text(0), QStringLiteral("ctlShelfWithAVeryLongNameThatNeedsRoom (ctlShelfWithAVeryLongNameThatNeedsRoom.ctl)"));
        QCOMPARE(item->toolTip(0), QString::fromStdString(control->Path().string()));
        // The surrounding pane is narrowed along with the explorer, far below the width of the
        // long label.
        explorer.parentWidget()->parentWidget()->resize(120, 400);
        explorer.resize(120, 400);
        QCoreApplication::processEvents();
        // An item's rectangle wider than its text means that the label is not shortened with an
        // ellipsis; the scroll bar's range below shows that the rest can be reached.
        QVERIFY(explorer.visualItemRect(item).width() > explorer.fontMetrics().horizontalAdvance(item->text(0)));
        QVERIFY(explorer.horizontalScrollBar()->maximum() > 0);
    }

    // The Object list: (General), the module's object, the form's controls by name, a control
    // array once; standard modules have only (General). The Procedure list of (General): the
    // declarations and the procedures no object has, properties with their kind.
    void theObjectListHoldsTheModulesObjectAndItsControls() {
        workbench::CodeWindow* form = Open(u"frmShelf");
        // The module's own object follows (General); the controls come after it by name, those
        // nested in the frame and the menu included. optKind stands twice in the form, with
        // indexes 1 and 0, but appears once.
        QCOMPARE(Texts(*form->Objects()), (QStringList{"(General)", "Form", "cmdOK", "fraKinds", "mnuFile", "mnuFileExit",
                                                       "optKind", "txtName"}));
        form->GoToLine(1);
        // Called before the lists are read, so that they match the caret and the check does not
        // depend on timing.
        form->RefreshNow();
        QCOMPARE(form->Objects()->currentText(), QStringLiteral("(General)"));
        QCOMPARE(Texts(*form->Procedures()),
                 (QStringList{"(Declarations)", "Helper", "Count [Property Get]", "Count [Property Let]"}));
        QCOMPARE(form->Procedures()->currentText(), QStringLiteral("(Declarations)"));
        // The file read again with another control: the list has it.
        std::string changed = kForm;
        // The match is the form's own End, the one directly followed by the attributes, so the
        // timer becomes a control of the form and not of a block inside it.
        changed.insert(changed.find("End\r\nAttribute VB_Name"), "   Begin VB.Timer tmrTick \r\n   End\r\n");
        Write(form->Component()->Path(), changed);
        // The file was changed behind the component's back; the reload makes the module take in
        // the new control.
        form->Component()->Reload();
        form->RefreshNow();
        QVERIFY(Texts(*form->Objects()).contains(QStringLiteral("tmrTick")));
        QCOMPARE(Texts(*Open(u"CBlock")->Objects()), (QStringList{"(General)", "Class"}));
        QCOMPARE(Texts(*Open(u"modMain")->Objects()), QStringList{"(General)"});
    }

    // Both lists follow the caret, by click and by key.
    void theListsFollowTheCaret() {
        workbench::CodeWindow* form = Open(u"frmShelf");
        const auto shown = [&] { return form->Objects()->currentText() + u'/' + form->Procedures()->currentText(); };
        form->GoToLine(4);
        QTest::keyClick(form->Editor(), Qt::Key_End);
        form->RefreshNow();
        QCOMPARE(shown(), QStringLiteral("cmdOK/Click"));
        QTest::keyClick(form->Editor(), Qt::Key_Down);
        QTest::keyClick(form->Editor(), Qt::Key_Down);
        form->RefreshNow();
        QCOMPARE(shown(), QStringLiteral("Form/Load"));
        // The list holds the form's other events too, but Load is the one with a procedure.
        QCOMPARE(BoldTexts(*form->Procedures()), QStringList{"Load"});
        QTest::keyClick(form->Editor(), Qt::Key_Down, Qt::ControlModifier);
        form->RefreshNow();
        QCOMPARE(shown(), QStringLiteral("(General)/Helper"));
        QTest::keyClick(form->Editor(), Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(form->Editor(), Qt::Key_Down, Qt::ControlModifier);
        form->RefreshNow();
        QCOMPARE(shown(), QStringLiteral("(General)/Count [Property Let]"));
    }

    // An object's events, those with a procedure in bold; picking one moves the caret to its
    // procedure, picking one without creates it with the event's parameters (an Index first for a
    // control array), the caret inside, in one undo step.
    void pickingAnEventGoesToItsProcedureOrCreatesIt_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("heading");  // of the procedure created, or empty
        // An empty heading marks the row where the procedure exists and nothing may be created.
        QTest::newRow("an event with its procedure") << "cmdOK" << "Click" << "";
        QTest::newRow("a button's key") << "cmdOK" << "KeyPress" << "Private Sub cmdOK_KeyPress(KeyAscii As Integer)";
        QTest::newRow("a control array") << "optKind" << "MouseDown"
                                         << "Private Sub optKind_MouseDown(Index As Integer, Button As Integer, "
                                            "Shift As Integer, X As Single, Y As Single)";
        QTest::newRow("the form") << "Form" << "QueryUnload"
                                  << "Private Sub Form_QueryUnload(Cancel As Integer, UnloadMode As Integer)";
        QTest::newRow("a menu") << "mnuFileExit" << "Click" << "Private Sub mnuFileExit_Click()";
        QTest::newRow("a text box") << "txtName" << "Validate" << "Private Sub txtName_Validate(Cancel As Boolean)";
    }
    void pickingAnEventGoesToItsProcedureOrCreatesIt() {
        QFETCH(QString, object);
        QFETCH(QString, event);
        QFETCH(QString, heading);
        workbench::CodeWindow* form = Open(u"frmShelf");
        vbhost::FileCodeModule& module = *form->Component()->Module();
        // Starts in (General), so the object shown afterwards comes from the pick and not from
        // where the caret was.
        form->GoToLine(1);
        QVERIFY(Pick(*form->Objects(), object));
        QCOMPARE(form->Objects()->currentText(), object);
        QVERIFY(Texts(*form->Procedures()).contains(event));
        const QStringList bold = BoldTexts(*form->Procedures());
        // Bold has to mean exactly that the procedure exists: set for the row with an empty
        // heading, not set for the others.
        QCOMPARE(bold.contains(event), heading.isEmpty());
        QVERIFY(Pick(*form->Procedures(), event));
        const int caret = form->Editor()->textCursor().blockNumber() + 1;
        if (heading.isEmpty()) {
            QCOMPARE(caret, 3);
            QCOMPARE(module.Serialize(), kForm);
            return;
        }
        // The form shows 13 lines; an empty line, the heading, an empty body line and End Sub make
        // 17. The new procedure goes at the end of the module.
        QCOMPARE(module.CountOfLines(), 17);
        QCOMPARE(Line(module, 14), QString());
        QCOMPARE(Line(module, 15), heading);
        QCOMPARE(Line(module, 16), QString());
        QCOMPARE(Line(module, 17), QStringLiteral("End Sub"));
        QCOMPARE(caret, 16);
        QCOMPARE(form->Editor()->hasFocus(), true);
        form->RefreshNow();
        QCOMPARE(form->Objects()->currentText(), object);
        QCOMPARE(form->Procedures()->currentText(), event);
        // Once created, the event joins the bold ones, although it was not bold when picked.
        QVERIFY(BoldTexts(*form->Procedures()).contains(event));
        QCOMPARE(form->Editor()->toPlainText(), ShownText(module));
        // The four lines were added as one step, so a single Ctrl+Z has to give back the original
        // bytes.
        QTest::keyClick(form->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(module.Serialize(), kForm);
    }

    // A long list opens at a sensible height, not the screen's.
    void aLongListOpensAtASensibleHeight() {
        workbench::CodeWindow* form = Open(u"frmShelf");
        QVERIFY(Pick(*form->Objects(), QStringLiteral("Form")));
        QComboBox& procedures = *form->Procedures();
        // Guards the check below: a list with few entries would be low enough without any limit on
        // its height.
        QVERIFY(procedures.count() > 30);
        procedures.showPopup();
        QAbstractItemView& view = *procedures.view();
        QVERIFY(QTest::qWaitForWindowExposed(view.window()));
        // The limit scales with the font: with rows 17 pixels high the popup may be at most 442.
        // The message prints the actual height on failure.
        QVERIFY2(view.window()->height() <= 26 * view.sizeHintForRow(0), qPrintable(QString::number(view.window()->height())));
        procedures.hidePopup();
    }

private:
    // Line numbers count from 1, as the module counts them; hidden attribute lines have no number.
    static QString Line(vbhost::FileCodeModule& module, int line) { return QString::fromStdU16String(module.Lines(line)); }

    // The module's shown lines joined as toPlainText gives them, with \\n between lines and none
    // after the last. Comparing the two shows that an edit reached editor and module alike.
    static QString ShownText(vbhost::FileCodeModule& module) {
        QStringList lines;
        for (std::int32_t i = 1; i <= module.CountOfLines(); ++i) lines << Line(module, i);
        return lines.join(u'\n');
    }

    workbench::CodeWindow* Open(const std::u16string& name) {
        return tavrolin::testing::OpenFocused(*window_, *host_, name);
    }

    // Members are destroyed in reverse order: the window before the host it was built on, and the
    // temporary folder with the project's files last.
    QTemporaryDir home_;
    std::filesystem::path project_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

// QTEST_MAIN creates the QApplication that widgets and the clipboard need. The .moc file is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WorkbenchEditingTest)
#include "WorkbenchEditingTest.moc"
