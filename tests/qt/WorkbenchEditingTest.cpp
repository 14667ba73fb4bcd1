// The workbench's code window as a VB6 programmer edits in it, offscreen, with real key and mouse
// events: the modified marks following undo back to the saved text, the editing keys, the
// Object and Procedure lists.

#include "addin/Addin.h"
#include "platform/os/Files.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/ProjectExplorer.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/DialogDoubles.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

using namespace tavrolin;

namespace {

std::string Read(const std::filesystem::path& path) { return ReadFileBytes(path); }

}  // namespace

class WorkbenchEditingTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toLocal8Bit());
        qputenv("TAVROLIN_HISTORY", (home_.path() + "/tavrolin.INI").toLocal8Bit());
        const std::filesystem::path folder = home_.path().toStdString() + "/project";
        std::filesystem::remove_all(folder);
        std::filesystem::copy(TAVROLIN_TEST_DATA "/../../examples/Library", folder, std::filesystem::copy_options::recursive);
        project_ = folder / "Library.vbp";
        window_.reset();
        host_ = std::make_unique<vbhost::Host>();
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);
        QVERIFY(window_->Open(project_));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        if (window_ && window_->isWindowModified()) Answer(QMessageBox::No);
        if (window_) window_->close();
        window_.reset();
        host_.reset();
    }

    // The title's, the tab's and the explorer's marks go when undo reaches the text read or
    // saved, and come back on redo; closing the window there leaves the component saved.
    void theModifiedMarksFollowUndoToTheSavedText() {
        workbench::CodeWindow* code = Open(u"CBook");
        const auto component = code->Component();
        const auto marked = [&] {
            const bool title = window_->isWindowModified();
            const bool tab = window_->Tabs()->tabText(window_->Tabs()->indexOf(code)).endsWith(u'*');
            const bool explorer = window_->Explorer()->ItemOf(*component)->text(0).endsWith(u'*');
            if (title != tab || tab != explorer || code->isWindowModified() != title)
                qWarning("marks disagree: title %d, tab %d, explorer %d", title, tab, explorer);
            return title && tab && explorer && code->isWindowModified();
        };
        const auto unmarked = [&] {
            return !window_->isWindowModified() && !code->isWindowModified() &&
                   !window_->Tabs()->tabText(window_->Tabs()->indexOf(code)).endsWith(u'*') &&
                   !window_->Explorer()->ItemOf(*component)->text(0).endsWith(u'*');
        };
        code->GoToLine(3);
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
        const std::string saved = Read(component->Path());
        QTest::keyClicks(code->Editor(), QStringLiteral(" two"));
        QVERIFY(marked());
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(unmarked());
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(marked());
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(unmarked());
        QCOMPARE(component->Module()->Serialize(), saved);

        // Closed there: nothing to save, no prompt.
        QTest::mouseClick(window_->Tabs()->tabBar()->tabButton(window_->Tabs()->indexOf(code), QTabBar::RightSide),
                          Qt::LeftButton);
        QTRY_COMPARE(window_->Tabs()->count(), 0);
        QVERIFY(!component->HasUnsavedChanges());
        QVERIFY(!window_->isWindowModified());
        QVERIFY(!window_->Explorer()->ItemOf(*component)->text(0).endsWith(u'*'));
        QCOMPARE(Read(component->Path()), saved);
    }

    // After an undo past the saved text, a new edit leaves no way back to it.
    void aNewEditAfterUndoingPastTheSavedTextStaysMarked() {
        workbench::CodeWindow* code = Open(u"CBook");
        code->GoToLine(3);
        QTest::keyClicks(code->Editor(), QStringLiteral("a"));
        QTest::keyClick(code->Editor(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window_->isWindowModified());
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
        component->Module()->InsertLines(1, u"' before\r\n");
        workbench::CodeWindow* code = Open(u"CMember");
        code->GoToLine(2);
        QTest::keyClicks(code->Editor(), QStringLiteral("x"));
        QTest::keyClick(code->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window_->isWindowModified());
        QVERIFY(code->isWindowModified());
    }

private:
    workbench::CodeWindow* Open(const std::u16string& name) {
        workbench::CodeWindow* code = window_->OpenCodeWindow(host_->Project()->ComponentNamed(name));
        if (code) code->Editor()->setFocus();
        return code;
    }

    static void Answer(QMessageBox::StandardButton button, int tries = 500) {
        QTimer::singleShot(10, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (tries > 0) Answer(button, tries - 1);
                return;
            }
            box->button(button)->click();
        });
    }

    QTemporaryDir home_;
    std::filesystem::path project_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

QTEST_MAIN(WorkbenchEditingTest)
#include "WorkbenchEditingTest.moc"
