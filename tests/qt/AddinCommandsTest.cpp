// The program's window commands in-process, offscreen: `tavrolin dialog` inserting into the example
// project's class file, `tavrolin STATE` copying and remembering.

#include "app/Commands.h"
#include "history/HistoryStore.h"
#include "platform/os/Files.h"
#include "testing/DialogWindowLookup.h"
#include "testing/LockHolderProcess.h"
#include "testing/LockWaitLookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace tavrolin;

namespace {

// Runs `user` once the dialog is up, as the person in front of it; closes every window after a
// while so that a failing check cannot leave the command waiting.
void WhenDialogShows(std::function<void()> user) {
    QTimer::singleShot(0, [user] {
        if (!Dialog()) {
            QWARN("the dialog did not show");
            return;
        }
        user();
    });
    QTimer::singleShot(20000, [] { QApplication::closeAllWindows(); });
}

void TypeName(const char* name) {
    auto* combo = DialogControl<QComboBox>("cboName");
    QVERIFY(combo);
    QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(name));
}

std::string ReadText(const std::filesystem::path& path) {
    return std::filesystem::exists(path) ? ReadFileBytes(path) : std::string();
}

// Records the text of the next message box and presses its first button.
void AnswerMessageBox(QString* text, int tries = 500) {
    QTimer::singleShot(20, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0) AnswerMessageBox(text, tries - 1);
            return;
        }
        *text = box->text();
        box->buttons().front()->click();
    });
}

// Closes the dialog once it is up, whenever that is.
void CloseDialogWhenShown(bool* shown, int tries = 500) {
    QTimer::singleShot(20, [=] {
        auto* cancel = DialogControl<QPushButton>("cmdCancel");
        if (!cancel || QApplication::activeModalWidget() != Dialog()) {
            if (tries > 0) CloseDialogWhenShown(shown, tries - 1);
            return;
        }
        *shown = true;
        cancel->click();
    });
}

int Run(const std::function<int(int, char**)>& command) {
    static char program[] = "tavrolin";
    char* argv[] = {program, nullptr};
    return command(1, argv);
}

}  // namespace

class AddinCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        // qputenv, not setenv: it takes the lock under which QtTest's watchdog thread reads
        // the environment, so the two cannot race.
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toLocal8Bit());
        qputenv("TAVROLIN_HISTORY", QByteArray(HistoryFile().c_str()));
        std::filesystem::remove(HistoryFile());
    }

    void dialogInsertReachesTheClassFileAndClosingSavesTheHistory() {
        const std::filesystem::path project = CopyExample();
        const std::filesystem::path classFile = project.parent_path() / "CBook.cls";
        const std::string before = ReadText(classFile);
        QVERIFY2(!before.empty(), classFile.c_str());

        WhenDialogShows([] {
            TypeName("Count");
            auto* insert = DialogControl<QPushButton>("cmdInsert");
            QVERIFY(insert && insert->isVisible() && insert->isEnabled());
            QTest::mouseClick(insert, Qt::LeftButton, Qt::ShiftModifier);  // Shift: remember it
        });
        const int status = Run([&](int argc, char** argv) {
            // The caret in the body of Property Get Title.
            return RunDialog(argc, argv, {project.string(), "--component", "CBook", "--line", "26"});
        });
        QCOMPARE(status, 0);
        QVERIFY(!Dialog());
        const std::string after = ReadText(classFile);
        QVERIFY2(after.find("Private m_Count As String\r\n") != std::string::npos, after.c_str());
        const std::size_t getCount = after.find("Property Get Count() As String\r\n");
        QVERIFY2(getCount != std::string::npos, after.c_str());
        QVERIFY(after.find("Property Let Title(") < getCount);  // after Title and its companion
        QVERIFY(getCount < after.find("Property Get Author("));
        QVERIFY(after.starts_with(before.substr(0, before.find("Option Explicit"))));  // header kept
        QVERIFY(ReadText(HistoryFile()).starts_with("Count;;m_Count;;String;"));
        QVERIFY(!std::filesystem::exists(home_.path().toStdString() + "/config/tavrolin/vbaddin.ini"));
    }

    void dialogWritesEachInsertAtOnce() {
        const std::filesystem::path project = CopyExample();
        const std::filesystem::path classFile = project.parent_path() / "CBook.cls";
        std::string afterFirst;
        WhenDialogShows([&] {
            QTest::mouseClick(DialogControl<QCheckBox>("chkKeepOpen"), Qt::LeftButton);
            TypeName("Pages");
            QTest::mouseClick(DialogControl<QPushButton>("cmdInsert"), Qt::LeftButton);
            QVERIFY(Dialog());  // kept open
            // The very next input, before the event loop has had a moment to itself.
            QTest::keyClick(DialogControl<QComboBox>("cboName")->lineEdit(), Qt::Key_S);
            afterFirst = ReadText(classFile);
            QTest::mouseClick(DialogControl<QPushButton>("cmdCancel"), Qt::LeftButton);
        });
        QCOMPARE(Run([&](int argc, char** argv) { return RunDialog(argc, argv, {project.string(), "--component=CBook"}); }),
                 0);
        QVERIFY2(afterFirst.find("Property Get Pages() As String\r\n") != std::string::npos, afterFirst.c_str());
        QCOMPARE(ReadText(classFile), afterFirst);
        QVERIFY(!std::filesystem::exists(HistoryFile()));  // nothing remembered
    }

    // The form, the project's first component, is a FIFO and another class a symlink to a device:
    // the dialog opens on the project and inserts into the rest.
    void dialogOpensOverAProjectWithComponentsThatAreNoRegularFiles() {
        const std::filesystem::path project = CopyExample();
        const std::filesystem::path folder = project.parent_path();
        std::filesystem::remove(folder / "frmMain.frm");
        QCOMPARE(::mkfifo((folder / "frmMain.frm").c_str(), 0600), 0);
        std::filesystem::remove(folder / "CLoans.cls");
        std::filesystem::create_symlink("/dev/zero", folder / "CLoans.cls");

        bool listsTheClasses = false;
        WhenDialogShows([&] {
            auto* types = DialogControl<QComboBox>("cboDataType");
            listsTheClasses = types && types->findText("CBook") >= 0 && types->findText("CLoans") >= 0;
            QTest::mouseClick(DialogControl<QPushButton>("cmdCancel"), Qt::LeftButton);
        });
        QCOMPARE(Run([&](int argc, char** argv) { return RunDialog(argc, argv, {project.string()}); }), 0);
        QVERIFY(listsTheClasses);

        WhenDialogShows([] {
            TypeName("Shelf");
            QTest::mouseClick(DialogControl<QPushButton>("cmdInsert"), Qt::LeftButton);
        });
        QCOMPARE(Run([&](int argc, char** argv) { return RunDialog(argc, argv, {project.string(), "--component=CBook"}); }),
                 0);
        QVERIFY(ReadText(folder / "CBook.cls").find("Property Get Shelf() As String\r\n") != std::string::npos);
    }

    void dialogTellsWhichProjectCannotBeOpened() {
        std::ostringstream captured;
        auto* old = std::cerr.rdbuf(captured.rdbuf());
        const int status =
            Run([](int argc, char** argv) { return RunDialog(argc, argv, {"/nonexistent/Missing.vbp"}); });
        std::cerr.rdbuf(old);
        QCOMPARE(status, 1);
        QVERIFY2(captured.str().find("/nonexistent/Missing.vbp") != std::string::npos, captured.str().c_str());
        QVERIFY(!Dialog());
    }

    void onItsOwnOffersCopyOnlyAndSavesAfterAShiftCopy() {
        WhenDialogShows([] {
            auto* insert = DialogControl<QPushButton>("cmdInsert");
            QVERIFY(insert && !insert->isVisible());
            QVERIFY(!DialogControl<QWidget>("chkDefault")->isVisible());
            TypeName("Total");
            QTest::mouseClick(DialogControl<QPushButton>("cmdCopy"), Qt::LeftButton, Qt::ShiftModifier);
        });
        QCOMPARE(Run([](int argc, char** argv) { return RunStandalone(argc, argv, "1"); }), 0);
        QVERIFY(!Dialog());
        QVERIFY(QApplication::clipboard()->text().contains(QLatin1String("Property Get Total() As String")));
        QVERIFY(ReadText(HistoryFile()).starts_with("Total;;m_Total;;String;"));
        QCOMPARE(ReadText(home_.path().toStdString() + "/config/tavrolin/vbaddin.ini"),
                 std::string("[Add-Ins32]\r\nTavrolin.Connect=1\r\n"));
    }

    void dialogInsertShowsTheWaitForALockAndCancelLeavesTheFile() {
        const std::filesystem::path project = CopyExample();
        const std::filesystem::path classFile = project.parent_path() / "CBook.cls";
        const std::string before = ReadText(classFile);
        testing::LockHolderProcess holder(classFile, testing::LockHolderProcess::WriteLock, std::nullopt, 8);
        QVERIFY(holder.Ready());
        QString shown;
        QString report;
        WhenDialogShows([&] {
            TypeName("Count");
            testing::CancelLockWaitWhenShown(&shown);
            AnswerMessageBox(&report);
            QTest::mouseClick(DialogControl<QPushButton>("cmdInsert"), Qt::LeftButton);
            if (auto* cancel = DialogControl<QPushButton>("cmdCancel")) QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QCOMPARE(Run([&](int argc, char** argv) { return RunDialog(argc, argv, {project.string(), "--component=CBook"}); }),
                 0);
        QVERIFY2(shown.contains(QString::fromStdString(classFile.string())) &&
                     shown.contains(QStringLiteral("process %1").arg(holder.Pid())),
                 qPrintable(shown));
        QVERIFY2(report.contains(QStringLiteral("Stopped waiting")), qPrintable(report));
        QCOMPARE(ReadText(classFile), before);
    }

    void onItsOwnShowsTheWaitForTheAddInListAndGoesOnWhenCancelled() {
        const std::filesystem::path list = home_.path().toStdString() + "/config/tavrolin/vbaddin.ini";
        std::filesystem::create_directories(list.parent_path());
        const std::string before = "[Add-Ins32]\r\n";
        std::ofstream(list, std::ios::binary) << before;
        testing::LockHolderProcess holder(list, testing::LockHolderProcess::WriteLock, std::nullopt, 8);
        QVERIFY(holder.Ready());
        QString shown;
        testing::CancelLockWaitWhenShown(&shown);
        bool dialogShown = false;
        CloseDialogWhenShown(&dialogShown);
        QCOMPARE(Run([](int argc, char** argv) { return RunStandalone(argc, argv, "1"); }), 0);
        QVERIFY2(shown.contains(QString::fromStdString(list.string())), qPrintable(shown));
        QVERIFY(dialogShown);
        QCOMPARE(ReadText(list), before);
    }

private:
    std::filesystem::path HistoryFile() const { return home_.path().toStdString() + "/tavrolin.INI"; }

    // The example project in a folder of its own, so that the test writes into a copy.
    std::filesystem::path CopyExample() const {
        const std::filesystem::path target = home_.path().toStdString() + "/example";
        std::filesystem::remove_all(target);
        std::filesystem::copy(TAVROLIN_TEST_DATA "/../../examples/Library", target,
                              std::filesystem::copy_options::recursive);
        return target / "Library.vbp";
    }

    QTemporaryDir home_;
};

QTEST_MAIN(AddinCommandsTest)
#include "AddinCommandsTest.moc"
