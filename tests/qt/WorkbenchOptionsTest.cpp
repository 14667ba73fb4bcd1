// Tools > Options in the workbench, offscreen, with real key and mouse events on the example
// project: the font, the colours and pretty listing given to code windows and kept in the
// [Editor] section of workbench.ini, read back by the next workbench; values it cannot read
// left to the system; a file that cannot be written said so.

#include "platform/os/Files.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/EditorSettings.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/MessageBoxAnswer.h"
#include "testing/WorkbenchProject.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace tavrolin;

// Works the Options dialog as a user would and checks the result in the open editor, in
// workbench.ini and in a second workbench that reads the file again. InOptions opens the dialog
// and runs a test's steps inside it; the steps have to close it, as its modal loop holds up the
// test. init clears ini_ before it opens the workbench, so no test starts with another's settings.
// One test skips the dialog and calls ReadEditorSettings on a file of bad values.
class WorkbenchOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        project_ = tavrolin::testing::ExampleProjectIn(home_, {});
        ini_ = home_.path().toStdString() + "/config/tavrolin/workbench.ini";
        // remove_all and not remove, as one test leaves a folder at this path. The parent folder
        // is made because the tests write the file with ofstream, which creates no folders.
        std::filesystem::remove_all(ini_);
        std::filesystem::create_directories(ini_.parent_path());
        OpenWorkbench();
    }
    void cleanup() { tavrolin::testing::CloseDiscarding(window_, host_); }

    void chosenOptionsReachTheWindowsAndTheFile() {
        // Replaces the file while the workbench is open, so the check below shows that saving the
        // options keeps a section that is not theirs. The temporary stream closes at the end of
        // the statement, before the dialog can write.
        std::ofstream(ini_, std::ios::binary) << "[Recent]\r\nFile1=C:\\Shelf\\Shelf.vbp\r\n";
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"CBook");
        QVERIFY(code);
        InOptions([](QDialog& dialog) {
            auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("FontSize"));
            size->setFocus();
            QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(size, QStringLiteral("15"));
            auto* keyword = dialog.findChild<QComboBox*>(QStringLiteral("KeywordText"));
            keyword->setFocus();
            QTest::keyClicks(keyword, QStringLiteral("Red"));
            auto* line = dialog.findChild<QComboBox*>(QStringLiteral("CurrentLineBack"));
            line->setFocus();
            QTest::keyClicks(line, QStringLiteral("Yellow"));
            auto* pretty = dialog.findChild<QCheckBox*>(QStringLiteral("PrettyListing"));
            pretty->setFocus();
            QTest::keyClick(pretty, Qt::Key_Space);
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        // Used after OK, in the next workbench and after Cancel. A failed QCOMPARE in here is
        // recorded but returns only from the lambda, so the test goes on.
        const auto applied = [](workbench::CodeWindow& window) {
            workbench::CodeEditor& editor = *window.Editor();
            QCOMPARE(editor.font().pointSize(), 15);
            QCOMPARE(editor.Colours().keyword, QColor(Qt::red));
            QCOMPARE(editor.Colours().currentLine, QColor(Qt::yellow));
            editor.viewport()->repaint();
            const QImage shown = editor.viewport()->grab().toImage();
            QCOMPARE(shown.pixelColor(qRound((editor.viewport()->width() - 3) * shown.devicePixelRatio()),
                                      qRound(editor.cursorRect().center().y() * shown.devicePixelRatio())),
                     QColor(Qt::yellow));
            QVERIFY(!window.PrettyListing());
            // "Option" on line 1 is drawn in the keyword colour.
            const QList<QTextLayout::FormatRange> formats = editor.document()->firstBlock().layout()->formats();
            QVERIFY(!formats.isEmpty());
            QCOMPARE(formats.first().format.foreground().color(), QColor(Qt::red));
        };
        applied(*code);
        const std::string ini = ReadFileBytes(ini_);
        // Colours are kept as six hex digits without a #. CommentText was never chosen, yet its
        // key is written with an empty value.
        for (const char* line : {"[Recent]\r\nFile1=C:\\Shelf\\Shelf.vbp\r\n", "[Editor]\r\n", "FontSize=15\r\n",
                                 "KeywordText=FF0000\r\n", "CurrentLineBack=FFFF00\r\n", "PrettyListing=0\r\n",
                                 "CommentText=\r\n"})
            QVERIFY2(ini.find(line) != std::string::npos, line);

        // The next workbench reads them; Cancel in its dialog changes nothing.
        tavrolin::testing::CloseDiscarding(window_, host_);
        OpenWorkbench();
        code = tavrolin::testing::OpenFocused(*window_, *host_, u"CBook");
        applied(*code);
        // Read after the workbench has opened, since opening a project changes the recent list in
        // the same file; the later comparison then sees only what Cancel did.
        const std::string kept = ReadFileBytes(ini_);
        InOptions([](QDialog& dialog) {
            auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("FontSize"));
            QCOMPARE(size->value(), 15);
            size->setValue(30);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        applied(*code);
        QCOMPARE(ReadFileBytes(ini_), kept);
    }

    // What cannot be read follows the system; reading never changes the file.
    void unreadableValuesFollowTheSystem() {
        // Each bad value fails in its own way: no number, a # with three digits, letters that are
        // not hex, five digits instead of six. The good BookmarkBack shows that they do not spoil
        // their neighbours, and the absent PrettyListing comes out on.
        const std::string ini = "[Editor]\r\nFontSize=huge\r\nKeywordText=#F00\r\nStringText=GG0000\r\n"
                                "CommentText=00800\r\nBookmarkBack=00FF00\r\n";
        std::ofstream(ini_, std::ios::binary) << ini;
        const workbench::EditorSettings settings = workbench::ReadEditorSettings();
        QCOMPARE(settings.fontSize, 0);
        QVERIFY(!settings.Colour(workbench::TextKind::Keyword));
        QVERIFY(!settings.Colour(workbench::TextKind::String));
        QVERIFY(!settings.Colour(workbench::TextKind::Comment));
        QCOMPARE(settings.Colour(workbench::TextKind::Bookmark), std::optional<QColor>(QColor(0, 255, 0)));
        QVERIFY(settings.prettyListing);
        QCOMPARE(ReadFileBytes(ini_), ini);
    }

    // workbench.ini a folder: the options are used, and the message says they are not kept.
    void aFileThatCannotBeWrittenIsNamed() {
        std::filesystem::remove(ini_);  // opening the project listed it among the recent ones
        // A folder at the file's path makes the write fail whatever rights the test runs with.
        std::filesystem::create_directories(ini_);
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"CBook");
        QString message;
        InOptions([&](QDialog& dialog) {
            dialog.findChild<QSpinBox*>(QStringLiteral("FontSize"))->setValue(17);
            // Queued before accept, because the message box comes up only after it, and ahead of
            // the answer, so that the text is read while the box is still open.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box) message = box->text();
            });
            tavrolin::testing::AnswerMessageBox(QMessageBox::Ok);
            dialog.accept();
        });
        QCOMPARE(code->Editor()->font().pointSize(), 17);
        QVERIFY2(message.contains(QStringLiteral("could not be kept")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("workbench.ini")));
    }

private:
    void OpenWorkbench() {
        tavrolin::testing::OpenShown(project_, host_, window_);
    }

    // Tools > Options, with `use` done in its dialog once it is up.
    void InOptions(const std::function<void(QDialog&)>& use) {
        bool used = false;
        // Looks again every 10 ms, up to 500 times or about 5 seconds, until the active modal
        // widget is the Options dialog. `tries` is captured by value because the parameter is gone
        // when the timer fires.
        std::function<void(int)> look = [&](int tries) {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QStringLiteral("OptionsDialog")) {
                if (tries > 0) QTimer::singleShot(10, [&, tries] { look(tries - 1); });
                return;
            }
            used = true;
            use(*dialog);
        };
        // Queued before the trigger, which does not return while the dialog is open.
        QTimer::singleShot(0, [&] { look(500); });
        window_->findChild<QAction*>(QStringLiteral("OptionsAction"))->trigger();
        // Without this a dialog that never came up would skip the steps in silence.
        QVERIFY(used);
    }

    QTemporaryDir home_;
    std::filesystem::path project_;
    std::filesystem::path ini_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

QTEST_MAIN(WorkbenchOptionsTest)
#include "WorkbenchOptionsTest.moc"
