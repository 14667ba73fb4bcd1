// Bookmarks in a code window, offscreen, with real key events: toggled, visited round the
// module, shown in the gutter, following their lines through edits of others and dropped with
// their own; and how the marks follow a module's changes, as a table.

#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/Bookmarks.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/WorkbenchProject.h"
#include "testing/ModuleText.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <filesystem>
#include <fstream>

using namespace tavrolin;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

const std::string kBlock =
    tavrolin::testing::ClassHeader("CBlock") +
        "Option Explicit\r\n"                      // 1
    "Private m_A As Long\r\n"                  // 2
    "Attribute m_A.VB_VarDescription = \"A\"\r\n"
    "Public Sub Run()\r\n"                     // 3
    "    m_A = 1\r\n"                          // 4
    "End Sub\r\n"                              // 5
    "Public Sub Stop()\r\n"                    // 6
    "    m_A = 0\r\n"                          // 7
    "End Sub\r\n";                             // 8

std::vector<int> Lines(const std::set<std::int32_t>& lines) { return {lines.begin(), lines.end()}; }

}  // namespace

class WorkbenchBookmarksTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        const std::filesystem::path project =
            tavrolin::testing::ExampleProjectIn(home_, {{"CBlock.cls", kBlock, "Class=CBlock; CBlock.cls"}});
        host_ = std::make_unique<vbhost::Host>();
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);
        QVERIFY(window_->Open(project));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { tavrolin::testing::CloseDiscarding(window_, host_); }

    // Ctrl+B marks the caret's line (the gutter shows it), Ctrl+Shift+PgDn and PgUp go round
    // the marks, Ctrl+Shift+B clears them; the Edit menu has each.
    void toggleVisitAndClearWithTheKeys() {
        workbench::CodeWindow* code = Open(u"CBlock");
        QTest::keyClick(code->Editor(), Qt::Key_B, Qt::ControlModifier);  // line 1
        code->GoToLine(6);
        QTest::keyClick(code->Editor(), Qt::Key_B, Qt::ControlModifier);
        code->GoToLine(3);
        QTest::keyClick(code->Editor(), Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(code->Editor(), Qt::Key_B, Qt::ControlModifier);  // off again
        QCOMPARE(Lines(code->Editor()->Bookmarked()), (std::vector<int>{1, 6}));
        QCOMPARE(GutterColour(*code, 1), code->Editor()->Colours().bookmark);
        QCOMPARE(GutterColour(*code, 3), code->Editor()->Colours().margin);

        const auto caretLine = [&] { return code->Editor()->textCursor().blockNumber() + 1; };
        const auto next = [&] { QTest::keyClick(code->Editor(), Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier); };
        const auto previous = [&] { QTest::keyClick(code->Editor(), Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier); };
        next();
        QCOMPARE(caretLine(), 6);
        next();
        QCOMPARE(caretLine(), 1);
        previous();
        QCOMPARE(caretLine(), 6);
        previous();
        QCOMPARE(caretLine(), 1);

        QTest::keyClick(code->Editor(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(code->Marks().Lines().empty());
        QVERIFY(code->Editor()->Bookmarked().empty());
        QCOMPARE(code->Component()->Module()->Serialize(), kBlock);
        const auto* menu = window_->findChild<QMenu*>(QStringLiteral("BookmarksMenu"));
        QVERIFY(menu);
        for (const char* name : {"ToggleBookmarkAction", "NextBookmarkAction", "PreviousBookmarkAction",
                                 "ClearBookmarksAction"})
            QVERIFY2(menu->findChild<QAction*>(QLatin1String(name)), name);
    }

    // A new line above a mark moves it down with its line; typing in it keeps it; cutting its
    // line drops it; the others stay on theirs.
    void aMarkFollowsItsLineAndGoesWithIt() {
        workbench::CodeWindow* code = Open(u"CBlock");
        code->GoToLine(4);
        QTest::keyClick(code->Editor(), Qt::Key_B, Qt::ControlModifier);
        code->GoToLine(7);
        QTest::keyClick(code->Editor(), Qt::Key_B, Qt::ControlModifier);
        code->GoToLine(2);
        QTest::keyClick(code->Editor(), Qt::Key_End);
        QTest::keyClick(code->Editor(), Qt::Key_Return);
        QTest::keyClicks(code->Editor(), QStringLiteral("Private m_B As Long"));
        QCOMPARE(Lines(code->Marks().Lines()), (std::vector<int>{5, 8}));
        code->GoToLine(5);
        QTest::keyClick(code->Editor(), Qt::Key_End);
        QTest::keyClicks(code->Editor(), QStringLiteral(" ' set"));
        QCOMPARE(Lines(code->Marks().Lines()), (std::vector<int>{5, 8}));
        QTest::keyClick(code->Editor(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Lines(code->Marks().Lines()), (std::vector<int>{7}));
        QCOMPARE(Lines(code->Editor()->Bookmarked()), (std::vector<int>{7}));
        QCOMPARE(code->Editor()->document()->findBlockByNumber(6).text(), QStringLiteral("    m_A = 0"));
    }

    // How marks follow a module's changes: lines inserted or deleted before, at and after them.
    void marksFollowTheModulesChanges_data() {
        QTest::addColumn<int>("kind");  // 0 inserted, 1 deleted, 2 replaced, 3 reloaded
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::vector<int>>("marks");  // from {3, 5, 9}
        QTest::newRow("inserted above") << 0 << 1 << 2 << std::vector<int>{5, 7, 11};
        QTest::newRow("inserted at a mark") << 0 << 5 << 1 << std::vector<int>{3, 6, 10};
        QTest::newRow("inserted below all") << 0 << 10 << 3 << std::vector<int>{3, 5, 9};
        QTest::newRow("deleted above") << 1 << 1 << 2 << std::vector<int>{1, 3, 7};
        QTest::newRow("deleted over marks") << 1 << 4 << 2 << std::vector<int>{3, 7};
        QTest::newRow("deleted just after a mark") << 1 << 6 << 3 << std::vector<int>{3, 5, 6};
        QTest::newRow("replaced") << 2 << 5 << 1 << std::vector<int>{3, 5, 9};
        QTest::newRow("reloaded") << 3 << 0 << 0 << std::vector<int>{};
    }
    void marksFollowTheModulesChanges() {
        QFETCH(int, kind);
        QFETCH(int, line);
        QFETCH(int, count);
        QFETCH(std::vector<int>, marks);
        using Kind = vbhost::ModuleChange::Kind;
        const Kind kinds[] = {Kind::Inserted, Kind::Deleted, Kind::Replaced, Kind::Reloaded};
        workbench::Bookmarks bookmarks;
        for (const int mark : {3, 5, 9}) bookmarks.Toggle(mark);
        bookmarks.Follow(vbhost::ModuleChange(kinds[kind], line, count));
        QCOMPARE(Lines(bookmarks.Lines()), marks);
    }

private:
    // The gutter's colour beside a code line, at its left edge.
    static QColor GutterColour(workbench::CodeWindow& code, int line) {
        QWidget* gutter = code.Editor()->findChild<QWidget*>(QStringLiteral("Gutter"));
        const QTextBlock block = code.Editor()->document()->findBlockByNumber(line - 1);
        const QRect rect = code.Editor()->cursorRect(QTextCursor(block));
        const QImage image = gutter->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        return image.pixelColor(QPoint(3, rect.center().y()) * scale);
    }

    workbench::CodeWindow* Open(const std::u16string& name) {
        return tavrolin::testing::OpenFocused(*window_, *host_, name);
    }

    QTemporaryDir home_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

QTEST_MAIN(WorkbenchBookmarksTest)
#include "WorkbenchBookmarksTest.moc"
