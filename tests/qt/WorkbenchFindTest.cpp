// Find and Replace in the workbench, offscreen, with real key and mouse events: the window's
// options and scopes, Find Next and Previous, Replace, and Replace All over the project in one
// undo step per module with nothing written before Save.

#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/FindDialog.h"
#include "platform/workbench/FindReplace.h"
#include "platform/workbench/ProjectExplorer.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/WorkbenchProject.h"
#include "testing/ModuleText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

using namespace tavrolin;

namespace {

// Shown lines numbered in the comments; a hidden line follows line 2.
const std::string kBlock =
    tavrolin::testing::ClassHeader("CBlock") +
        "Option Explicit\r\n"                                  // 1
    "Private m_A As Long\r\n"                              // 2
    "Attribute m_A.VB_VarDescription = \"A\"\r\n"
    "Public Sub Run()\r\n"                                 // 3
    "If m_A Then m_A2 = 1\r\n"                             // 4
    "m_A = 12\r\n"                                         // 5
    "End Sub\r\n"                                          // 6
    "Private Function Twice(ByVal n As Long) As Long\r\n"  // 7
    "    Twice = 2 * n + M_A\r\n"                          // 8
    "End Function\r\n";                                    // 9

const std::string kTwo =
    "Attribute VB_Name = \"modTwo\"\r\n"
    "Option Explicit\r\n"        // 1
    "Public m_A As Long\r\n"     // 2
    "Public Sub Bump()\r\n"      // 3
    "    m_A = m_A + 1\r\n"      // 4
    "End Sub\r\n";               // 5

}  // namespace

class WorkbenchFindTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        const std::filesystem::path project = tavrolin::testing::ExampleProjectIn(
            home_, {{"CBlock.cls", kBlock, "Class=CBlock; CBlock.cls"}, {"modTwo.bas", kTwo, "Module=modTwo; modTwo.bas"}});
        folder_ = project.parent_path();
        host_ = std::make_unique<vbhost::Host>();
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);
        QVERIFY(window_->Open(project));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { tavrolin::testing::CloseDiscarding(window_, host_); }

    // Ctrl+F opens the window with its named parts; Return finds from the caret, F3 and
    // Shift+F3 go on and back, wrapping round the module.
    void findNextAndPreviousWrapRoundTheModule() {
        workbench::CodeWindow* code = Open(u"CBlock");
        code->GoToLine(3);
        workbench::FindDialog& dialog = Dialog();
        QTest::keyClick(code->Editor(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(dialog.isVisible());
        for (const char* name : {"FindWhat", "ScopeProcedure", "ScopeModule", "ScopeProject", "WholeWord",
                                 "MatchCase", "PatternMatching", "FindNextButton"})
            QVERIFY2(!dialog.findChild<QWidget*>(QLatin1String(name))->accessibleName().isEmpty(), name);
        QVERIFY(!dialog.ReplaceWith()->isVisible());
        QTest::keyClicks(dialog.FindWhat(), QStringLiteral("m_a"));
        QTest::keyClick(dialog.FindWhat(), Qt::Key_Return);
        QCOMPARE(Selected(*code), (Place{4, 3, "m_A"}));
        Back(*code);
        QTest::keyClick(code->Editor(), Qt::Key_F3);
        QCOMPARE(Selected(*code), (Place{4, 12, "m_A"}));  // m_A2: not whole words
        QTest::keyClick(code->Editor(), Qt::Key_F3);
        QCOMPARE(Selected(*code), (Place{5, 0, "m_A"}));
        QTest::keyClick(code->Editor(), Qt::Key_F3);
        QCOMPARE(Selected(*code), (Place{8, 20, "M_A"}));
        QTest::keyClick(code->Editor(), Qt::Key_F3);
        QCOMPARE(Selected(*code), (Place{2, 8, "m_A"}));  // round from the top
        QTest::keyClick(code->Editor(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(Selected(*code), (Place{8, 20, "M_A"}));  // and back round the end
        QCOMPARE(code->Component()->Module()->Serialize(), kBlock);
    }

    // Whole word, match case and patterns, ticked with the mouse; the caret's procedure as scope.
    void theOptionsAndScopesNarrowTheSearch() {
        workbench::CodeWindow* code = Open(u"CBlock");
        workbench::FindDialog& dialog = Dialog();
        const auto find = [&](const QString& text, int line) {
            code->GoToLine(line);
            QTest::keyClick(code->Editor(), Qt::Key_F, Qt::ControlModifier);
            if (!QTest::qWaitFor([&] { return dialog.isVisible(); }, 2000)) return Place{};
            dialog.FindWhat()->clear();
            QTest::keyClicks(dialog.FindWhat(), text);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("FindNextButton")), Qt::LeftButton);
            Back(*code);
            return Selected(*code);
        };
        Click<QCheckBox>(dialog, "WholeWord");
        QCOMPARE(find(QStringLiteral("m_a"), 3), (Place{4, 3, "m_A"}));
        QCOMPARE(code->Editor()->textCursor().selectedText(), QStringLiteral("m_A"));
        QTest::keyClick(code->Editor(), Qt::Key_F3);
        QCOMPARE(Selected(*code), (Place{5, 0, "m_A"}));  // m_A2 is another word
        Click<QCheckBox>(dialog, "MatchCase");
        QCOMPARE(find(QStringLiteral("M_A"), 1), (Place{8, 20, "M_A"}));
        Click<QCheckBox>(dialog, "MatchCase");
        Click<QCheckBox>(dialog, "PatternMatching");
        QCOMPARE(find(QStringLiteral("m_? = ##"), 1), (Place{5, 0, "m_A = 12"}));
        QCOMPARE(find(QStringLiteral("[S-U]wice"), 1), (Place{7, 17, "Twice"}));

        // In the caret's procedure only: Run has no `n`; Twice has.
        Click<QCheckBox>(dialog, "PatternMatching");
        Click<QRadioButton>(dialog, "ScopeProcedure");
        const Place none = find(QStringLiteral("n"), 4);
        QCOMPARE(none.line, 4);
        QVERIFY(none.text.isEmpty());
        QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("Search text not found."));
        QCOMPARE(find(QStringLiteral("n"), 8), (Place{8, 16, "n"}));

        // A pattern Like refuses is named and nothing moves.
        Click<QCheckBox>(dialog, "PatternMatching");
        QCOMPARE(find(QStringLiteral("[z-a]"), 2).text, QString());
        QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("Invalid pattern string."));
    }

    // Over the project Find Next goes on into the next module and opens its window.
    void findNextOverTheProjectGoesFromModuleToModule() {
        workbench::CodeWindow* code = Open(u"CBlock");
        code->GoToLine(9);
        workbench::FindDialog& dialog = Dialog();
        QTest::keyClick(code->Editor(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(dialog.isVisible());
        Click<QCheckBox>(dialog, "MatchCase");
        Click<QRadioButton>(dialog, "ScopeProject");
        QTest::keyClicks(dialog.FindWhat(), QStringLiteral("m_A"));
        QTest::keyClick(dialog.FindWhat(), Qt::Key_Return);
        workbench::CodeWindow* two = window_->ActiveCodeWindow();
        QVERIFY(two != code);
        QCOMPARE(two->Component()->Name(), std::u16string(u"modTwo"));
        QCOMPARE(Selected(*two), (Place{2, 7, "m_A"}));
    }

    // Replace takes the selected match only and goes on to the next; Ctrl+H shows the
    // replace part.
    void replaceTakesTheSelectedMatchAndGoesOn() {
        workbench::CodeWindow* code = Open(u"CBlock");
        vbhost::FileCodeModule& module = *code->Component()->Module();
        code->GoToLine(3);
        workbench::FindDialog& dialog = Dialog();
        QTest::keyClick(code->Editor(), Qt::Key_H, Qt::ControlModifier);
        QTRY_VERIFY(dialog.isVisible());
        QVERIFY(dialog.ReplaceWith()->isVisible());
        Click<QCheckBox>(dialog, "WholeWord");
        QTest::keyClicks(dialog.FindWhat(), QStringLiteral("m_A"));
        QTest::keyClicks(dialog.ReplaceWith(), QStringLiteral("m_Count"));
        auto* replace = dialog.findChild<QPushButton*>(QStringLiteral("ReplaceButton"));
        QTest::mouseClick(replace, Qt::LeftButton);  // nothing selected yet: finds the first
        QCOMPARE(Selected(*code), (Place{4, 3, "m_A"}));
        QTest::mouseClick(replace, Qt::LeftButton);
        QCOMPARE(Line(module, 4), QStringLiteral("If m_Count Then m_A2 = 1"));
        QCOMPARE(Selected(*code), (Place{5, 0, "m_A"}));
        Back(*code);
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(module.Serialize(), kBlock);
    }

    // Replace All over the project: each module changed in one undo step, marked modified,
    // nothing written; the caret's window stays in front and no other opens, the step being kept
    // with the module for the window opened later.
    void replaceAllOverTheProjectIsOneStepPerModule() {
        workbench::CodeWindow* code = Open(u"CBlock");
        QVERIFY(code);
        const auto block = code->Component();
        const auto two = host_->Project()->ComponentNamed(u"modTwo");
        workbench::FindDialog& dialog = Dialog();
        QTest::keyClick(code->Editor(), Qt::Key_H, Qt::ControlModifier);
        QTRY_VERIFY(dialog.isVisible());
        Click<QCheckBox>(dialog, "WholeWord");
        Click<QRadioButton>(dialog, "ScopeProject");
        QTest::keyClicks(dialog.FindWhat(), QStringLiteral("m_A"));
        QTest::keyClicks(dialog.ReplaceWith(), QStringLiteral("m_Count"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ReplaceAllButton")), Qt::LeftButton);
        QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("7 replacement(s) made."));
        QCOMPARE(window_->ActiveCodeWindow(), code);
        QCOMPARE(Line(*block->Module(), 8), QStringLiteral("    Twice = 2 * n + m_Count"));
        QCOMPARE(Line(*two->Module(), 4), QStringLiteral("    m_Count = m_Count + 1"));
        QVERIFY(window_->isWindowModified());
        for (const auto& component : {block, two})
            QVERIFY(window_->Explorer()->ItemOf(*component)->text(0).endsWith(u'*'));
        QCOMPARE(window_->Tabs()->count(), 1);
        QCOMPARE(ReadFileBytes(folder_ / "CBlock.cls"), kBlock);
        QCOMPARE(ReadFileBytes(folder_ / "modTwo.bas"), kTwo);

        // One undo in each module's window gives back its bytes.
        Back(*code);
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(block->Module()->Serialize(), kBlock);
        workbench::CodeWindow* twoWindow = Open(u"modTwo");
        QVERIFY(twoWindow);
        QVERIFY(twoWindow->HasUnsavedChanges());
        QTest::keyClick(twoWindow->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(two->Module()->Serialize(), kTwo);
        QTRY_VERIFY(!window_->isWindowModified());
    }

private:
    struct Place {
        int line = 0;
        int column = 0;
        QString text;
        bool operator==(const Place&) const = default;
    };
    friend char* toString(const Place& place) {
        return QTest::toString(QStringLiteral("line %1 column %2 '%3'").arg(place.line).arg(place.column).arg(place.text));
    }

    static Place Selected(const workbench::CodeWindow& code) {
        const QTextCursor cursor = code.Editor()->textCursor();
        const QTextBlock block = code.Editor()->document()->findBlock(cursor.selectionStart());
        return {block.blockNumber() + 1, cursor.selectionStart() - block.position(), cursor.selectedText()};
    }

    static QString Line(vbhost::FileCodeModule& module, int line) {
        return QString::fromStdU16String(module.Lines(line));
    }

    workbench::FindDialog& Dialog() { return *window_->Finder()->Dialog(); }

    template <typename Button>
    static void Click(workbench::FindDialog& dialog, const char* name) {
        auto* button = dialog.findChild<Button*>(QLatin1String(name));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Back to the code window with the keyboard's focus, so that its keys reach it.
    void Back(workbench::CodeWindow& code) {
        window_->activateWindow();
        code.Editor()->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == window_.get(); }, 2000));
    }

    workbench::CodeWindow* Open(const std::u16string& name) {
        return tavrolin::testing::OpenFocused(*window_, *host_, name);
    }

    QTemporaryDir home_;
    std::filesystem::path folder_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

QTEST_MAIN(WorkbenchFindTest)
#include "WorkbenchFindTest.moc"
