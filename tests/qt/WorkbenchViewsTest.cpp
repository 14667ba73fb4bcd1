// Procedure View, Full Module View and the split window of a code window (the split bar, the bar
// between the panes, Window > Split), offscreen, with real key and mouse events, on the example
// project and on a generated module.

#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/WorkbenchProject.h"

#include <QAction>
#include <QApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <filesystem>

using namespace tavrolin;

namespace {

// The lines (from 1) of the editor's text that are shown.
QList<int> ShownLines(const workbench::CodeEditor& editor) {
    QList<int> lines;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
        if (block.isVisible()) lines << block.blockNumber() + 1;
    return lines;
}

QList<int> Range(int first, int last) {
    QList<int> lines;
    for (int line = first; line <= last; ++line) lines << line;
    return lines;
}

int CaretLine(const workbench::CodeEditor& editor) { return editor.textCursor().blockNumber() + 1; }

// A class of `count` procedures of five lines each after two lines of declarations.
std::string Generated(int count) {
    std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"CGen\"\r\n"
                       "Option Explicit\r\nPrivate m_Total As Long\r\n";
    for (int i = 0; i < count; ++i)
        text += "\r\n' Step " + std::to_string(i) + "\r\nPublic Sub Step" + std::to_string(i) +
                "()\r\n    m_Total = m_Total + 1\r\nEnd Sub\r\n";
    return text;
}

}  // namespace

class WorkbenchViewsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        const std::filesystem::path project =
            tavrolin::testing::ExampleProjectIn(home_, {{"CGen.cls", Generated(60), "Class=CGen; CGen.cls"}});
        tavrolin::testing::OpenShown(project, host_, window_);
    }
    void cleanup() { tavrolin::testing::CloseDiscarding(window_, host_); }

    // The Procedure View button shows the caret's procedure alone; Ctrl+Down and Ctrl+Up and a
    // pick in the Procedure list go to another and show it; a line typed into it is shown; Full
    // Module View shows every line again with a line drawn above each procedure.
    void procedureViewAndFullModuleView() {
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"CLoans");
        QVERIFY(code);
        workbench::CodeEditor& editor = *code->Editor();
        QCOMPARE(editor.Separators(), (std::vector<std::int32_t>{5, 9, 13, 17}));
        QCOMPARE(SeparatorDrawnAbove(editor, 9), true);
        QCOMPARE(SeparatorDrawnAbove(editor, 10), false);
        code->GoToLine(11);
        QTest::mouseClick(code->ProcedureViewButton(), Qt::LeftButton);
        QVERIFY(code->InProcedureView());
        QCOMPARE(ShownLines(editor), Range(9, 12));
        QVERIFY(editor.Separators().empty());
        QTest::keyClick(&editor, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(CaretLine(editor), 14);
        QCOMPARE(ShownLines(editor), Range(13, 16));
        QTest::keyClick(&editor, Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(&editor, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(ShownLines(editor), Range(5, 8));
        QTest::keyClick(&editor, Qt::Key_Up, Qt::ControlModifier);  // no procedure above: stays
        QCOMPARE(ShownLines(editor), Range(5, 8));
        QTest::keyClick(&editor, Qt::Key_PageUp, Qt::ControlModifier);  // to the declarations
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(ShownLines(editor), Range(1, 4));

        code->GoToLine(19);
        QCOMPARE(ShownLines(editor), Range(17, 20));
        QTest::keyClick(&editor, Qt::Key_End);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, QStringLiteral("Count = Count + 0"));
        code->RefreshNow();
        QCOMPARE(ShownLines(editor), Range(17, 21));

        QTest::mouseClick(code->FullModuleViewButton(), Qt::LeftButton);
        QVERIFY(!code->InProcedureView());
        QCOMPARE(ShownLines(editor), Range(1, 21));
        QCOMPARE(editor.Separators(), (std::vector<std::int32_t>{5, 9, 13, 17}));
        QVERIFY(code->FullModuleViewButton()->isChecked());
        QVERIFY(!code->ProcedureViewButton()->isChecked());
    }

    // Double-clicking the split bar gives a second pane over the same text: typed into, both
    // show it and the module holds it; undo there undoes it; each pane keeps its own caret and
    // scroll position; dragging the bar between them to the top ends the split, leaving the pane
    // being edited. Dragging the split bar down splits where it is let go.
    void splitWindowShowsOneTextTwice() {
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"CGen");
        QVERIFY(code);
        workbench::CodeEditor* first = code->FirstPane();
        auto* bar = code->findChild<QWidget*>(QStringLiteral("SplitBar"));
        QVERIFY(bar && bar->isVisible());
        QTest::mouseDClick(bar, Qt::LeftButton);
        QVERIFY(code->IsSplit());
        workbench::CodeEditor* second = code->SecondPane();
        QVERIFY(second->isVisible());
        QCOMPARE(second->document(), first->document());
        QVERIFY(std::abs(code->Panes()->sizes()[0] - code->Panes()->sizes()[1]) <= 1);

        second->setFocus();
        QCOMPARE(code->Editor(), second);
        code->GoToLine(250);
        QTest::keyClick(second, Qt::Key_End);
        QTest::keyClicks(second, QStringLiteral(" ' typed below"));
        const QString line = first->document()->findBlockByNumber(249).text();
        QVERIFY(line.endsWith(QStringLiteral(" ' typed below")));
        QCOMPARE(QString::fromStdU16String(code->Component()->Module()->Lines(250)), line);
        QCOMPARE(CaretLine(*first), 1);
        QCOMPARE(first->verticalScrollBar()->value(), 0);
        QVERIFY(second->verticalScrollBar()->value() > 0);
        QTest::keyClick(second, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!first->document()->findBlockByNumber(249).text().contains(QStringLiteral("typed")));
        QVERIFY(!code->HasUnsavedChanges());

        // The bar between the panes dragged to the top: the lower pane, being edited, stays.
        QSplitterHandle* handle = code->Panes()->handle(1);
        QTest::mousePress(handle, Qt::LeftButton);
        QTest::mouseMove(handle, QPoint(handle->width() / 2, -code->Panes()->height()));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(handle->width() / 2, -code->Panes()->height()));
        QVERIFY(!code->IsSplit());
        QCOMPARE(code->Editor(), first);
        QCOMPARE(CaretLine(*first), 250);

        // The split bar dragged down a third of the window.
        const int third = code->Panes()->height() / 3;
        QTest::mousePress(bar, Qt::LeftButton);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, third));
        QVERIFY(code->IsSplit());
        const int upper = code->Panes()->sizes()[0];
        QVERIFY2(std::abs(upper - (bar->mapTo(code->Panes(), QPoint(0, third)).y())) <= 8, qPrintable(QString::number(upper)));
        // Window > Split takes the split away and makes it again.
        auto* split = window_->findChild<QAction*>(QStringLiteral("SplitAction"));
        split->trigger();
        QVERIFY(!code->IsSplit());
        split->trigger();
        QVERIFY(code->IsSplit());
    }

    // In a modified module, a typed character and a Backspace paint their line again, not the
    // whole text, and leave the line numbers as they are; a new line paints the numbers again.
    void aKeyRepaintsItsLineOnly() {
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"CGen");
        QVERIFY(code);
        workbench::CodeEditor* editor = code->Editor();
        code->GoToLine(100);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_X);  // the module marked modified, the title and tab with it
        QCoreApplication::processEvents();
        struct Paints : QObject {
            QList<QRect> rects;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) rects << static_cast<QPaintEvent*>(event)->rect();
                return false;
            }
        } text, gutter;
        editor->viewport()->installEventFilter(&text);
        editor->findChild<QWidget*>(QStringLiteral("Gutter"))->installEventFilter(&gutter);
        QTest::keyClick(editor, Qt::Key_X);
        QCoreApplication::processEvents();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        QVERIFY(!text.rects.isEmpty());
        for (const QRect& rect : text.rects)
            QVERIFY2(rect.height() <= 2 * editor->fontMetrics().height(), qPrintable(QString::number(rect.height())));
        QVERIFY(gutter.rects.isEmpty());
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(!gutter.rects.isEmpty());
    }

private:
    // Whether the pixels along the top of that line, right of its text, are the separator's.
    static bool SeparatorDrawnAbove(workbench::CodeEditor& editor, int line) {
        editor.viewport()->repaint();
        const QImage image = editor.viewport()->grab().toImage();
        const QTextBlock block = editor.document()->findBlockByNumber(line - 1);
        const int top = editor.cursorRect(QTextCursor(block)).top();
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(qRound((editor.viewport()->width() - 4) * ratio), qRound(top * ratio)) ==
               editor.Colours().marginText;
    }

    QTemporaryDir home_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

QTEST_MAIN(WorkbenchViewsTest)
#include "WorkbenchViewsTest.moc"
