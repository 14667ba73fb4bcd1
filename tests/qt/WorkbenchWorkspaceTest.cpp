// The workbench's workspace and recent projects, offscreen, with real mouse events: the open code
// windows and their places written to the project's .vbw and read back, a .vbw in the VB6 IDE's
// layout opened with its windows, one it cannot read or may not replace left as it was, and the
// File menu's recent projects kept in workbench.ini beside the other sections there.

#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/ProjectExplorer.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "platform/workbench/WorkspaceFormat.h"
#include "testing/MessageBoxAnswer.h"
#include "testing/WorkbenchProject.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace tavrolin;
namespace fs = std::filesystem;

namespace {

// A workspace as the VB6 IDE writes it for the example project: the form's code window shown and
// its designer closed, a maximised class window, the others closed, and a line for a component
// the project no longer lists.
const std::string kVb6Workspace =
    "frmMain = 44, 44, 612, 448, , 22, 22, 590, 426, C\r\n"
    "modMain = 66, 66, 634, 470, C\r\n"
    "CBook = 0, 0, 0, 0, C\r\n"
    "CMember = 88, 88, 656, 492, Z\r\n"
    "CLoans = 110, 110, 678, 514, C\r\n"
    "frmOld = 1, 2, 3, 4, C, 5, 6, 7, 8, C\r\n";

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

class WorkbenchWorkspaceTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        project_ = testing::ExampleProjectIn(home_, {});
        fs::remove_all(home_.path().toStdString() + "/config");
        vbw_ = fs::path(project_).replace_extension(".vbw");
    }
    void cleanup() { testing::CloseDiscarding(window_, host_); }

    void workspaceLinesAreReadInTheirForm_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("windows");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("shown") << "Module1 = 22, 29, 788, 562, " << true << 1 << "Module1 = 22, 29, 788, 562, ";
        QTest::newRow("with designer") << "Form1=1,2,3,4,,5,6,7,8,C" << true << 2 << "Form1 = 1, 2, 3, 4, , 5, 6, 7, 8, C";
        QTest::newRow("negative") << "Class1 = -4, -4, 800, 600, Z" << true << 1 << "Class1 = -4, -4, 800, 600, Z";
        QTest::newRow("four numbers") << "Class1 = 1, 2, 3, 4" << false << 0 << "";
        QTest::newRow("seven fields") << "Form1 = 1, 2, 3, 4, C, 5, 6" << false << 0 << "";
        QTest::newRow("not a number") << "Class1 = 1, x, 3, 4, C" << false << 0 << "";
        QTest::newRow("state not letters") << "Class1 = 1, 2, 3, 4, 5" << false << 0 << "";
        QTest::newRow("no name") << " = 1, 2, 3, 4, C" << false << 0 << "";
        QTest::newRow("no equals") << "Class1 1, 2, 3, 4, C" << false << 0 << "";
        QTest::newRow("overflow") << "Class1 = 1, 2, 3, 99999999999, C" << false << 0 << "";
    }
    void workspaceLinesAreReadInTheirForm() {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        QFETCH(int, windows);
        QFETCH(QString, formatted);
        const auto parsed = workbench::ParseWorkspaceLine(line.toStdU16String());
        QCOMPARE(parsed.has_value(), valid);
        if (!parsed) return;
        QCOMPARE(static_cast<int>(parsed->windows.size()), windows);
        QCOMPARE(QString::fromStdU16String(workbench::FormatWorkspaceLine(*parsed)), formatted);
    }

    // The VB6 IDE's file: its shown windows open, and writing it back changes only what the
    // workbench changed (CBook opened, frmMain's code window closed and its object window
    // opened), keeping the places, a state of its own, and the line of a component it does not
    // know.
    void aVb6WorkspaceOpensItsWindowsInPlace() {
        Write(vbw_, kVb6Workspace);
        Start();
        QCOMPARE(TabNames(), (QStringList{"frmMain", "CMember"}));
        DoubleClick(u"CBook");
        CloseTab(u"frmMain");
        QCOMPARE(TabNames(), (QStringList{"CMember", "CBook"}));
        QVERIFY(window_->OpenObjectWindow(host_->Project()->ComponentNamed(u"frmMain")));
        testing::CloseDiscarding(window_, host_);
        QCOMPARE(ReadFileBytes(vbw_), std::string("frmMain = 44, 44, 612, 448, C, 22, 22, 590, 426, \r\n"
                                                  "modMain = 66, 66, 634, 470, C\r\n"
                                                  "CBook = 0, 0, 0, 0, \r\n"
                                                  "CMember = 88, 88, 656, 492, Z\r\n"
                                                  "CLoans = 110, 110, 678, 514, C\r\n"
                                                  "frmOld = 1, 2, 3, 4, C, 5, 6, 7, 8, C\r\n"));
    }

    // No .vbw yet: closing writes one, a line for each component in the project's order (the
    // form with its designer's place too), and the next start opens the same windows.
    void aWorkspaceWrittenIsReadBack() {
        Start();
        QVERIFY(window_->Tabs()->count() == 0);
        DoubleClick(u"CLoans");
        DoubleClick(u"modMain");
        QVERIFY(window_->OpenObjectWindow(host_->Project()->ComponentNamed(u"frmMain")));
        testing::CloseDiscarding(window_, host_);
        const std::string written = ReadFileBytes(vbw_);
        QStringList names;
        for (const QString& line : QString::fromLatin1(written).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const auto parsed = workbench::ParseWorkspaceLine(line.toStdU16String());
            QVERIFY2(parsed, qPrintable(line));
            names << QString::fromStdU16String(parsed->name) + (parsed->windows.front().Open() ? "+" : "") +
                         (parsed->windows.size() > 1 && parsed->windows[1].Open() ? "o" : "");
            QCOMPARE(static_cast<int>(parsed->windows.size()), parsed->name == u"frmMain" ? 2 : 1);
        }
        QCOMPARE(names, (QStringList{"frmMaino", "modMain+", "CBook", "CMember", "CLoans+"}));
        QCOMPARE(written.find('\n'), written.find("\r\n") + 1);  // CR LF
        Start();
        QCOMPARE(TabNames(), (QStringList{"frmMain (Object)", "modMain", "CLoans"}));
        // Nothing changed: the file is not written again.
        const FileStamp stamp = StampOf(vbw_);
        testing::CloseDiscarding(window_, host_);
        QVERIFY(StampOf(vbw_) == stamp);
    }

    // A .vbw that cannot be read opens the project without it, says so, and is never replaced.
    void aWorkspaceItCannotReadLosesNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not the form") << "text";
        QTest::newRow("binary") << "binary";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a FIFO") << "fifo";
    }
    void aWorkspaceItCannotReadLosesNothing() {
        QFETCH(QString, kind);
        const std::string text = "frmMain = 44, 44, 612, 448, , 22, 22, 590, 426, C\r\nWindows restored later\r\n";
        if (kind == "text") Write(vbw_, text);
        if (kind == "binary") Write(vbw_, std::string("modMain = \0\x01\x02", 13));
        if (kind == "folder") fs::create_directory(vbw_);
        if (kind == "fifo") QCOMPARE(::mkfifo(vbw_.c_str(), 0600), 0);
        const std::string before = kind == "text" || kind == "binary" ? ReadFileBytes(vbw_) : std::string();
        Start();
        QCOMPARE(window_->Tabs()->count(), 0);
        QVERIFY2(window_->statusBar()->currentMessage().contains(QStringLiteral("without its workspace")),
                 qPrintable(window_->statusBar()->currentMessage()));
        DoubleClick(u"CBook");
        testing::CloseDiscarding(window_, host_);
        if (kind == "folder") QVERIFY(fs::is_directory(vbw_));
        else if (kind == "fifo") QVERIFY(fs::is_fifo(vbw_));
        else QCOMPARE(ReadFileBytes(vbw_), before);
    }

    // A read-only .vbw opens its windows; replacing it is refused with a message and it stays as
    // it was. A symlinked one is read through the link and its target replaced, the link kept.
    void aReadOnlyWorkspaceIsReadAndLeftAlone() {
        Write(vbw_, kVb6Workspace);
        fs::permissions(vbw_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        Start();
        QCOMPARE(TabNames(), (QStringList{"frmMain", "CMember"}));
        DoubleClick(u"CBook");
        QString prompt;
        testing::AnswerMessageBox(QMessageBox::Ok, &prompt);
        testing::CloseDiscarding(window_, host_);
        QCOMPARE(prompt, QStringLiteral("WorkspaceNotSavedPrompt"));
        QCOMPARE(ReadFileBytes(vbw_), kVb6Workspace);
    }
    void aLinkedWorkspaceReplacesItsTarget() {
        const fs::path target = fs::path(home_.path().toStdString()) / "workspace kept.vbw";
        Write(target, kVb6Workspace);
        fs::create_symlink(target, vbw_);
        Start();
        QCOMPARE(TabNames(), (QStringList{"frmMain", "CMember"}));
        CloseTab(u"CMember");
        testing::CloseDiscarding(window_, host_);
        QVERIFY(fs::is_symlink(vbw_));
        QVERIFY(ReadFileBytes(target).find("CMember = 88, 88, 656, 492, C\r\n") != std::string::npos);
    }

    // Each project opened goes first in File's list; picking one with the mouse opens it. The
    // list is the [Recent] section of workbench.ini, whose other sections stay as they were.
    void fileListsTheRecentProjects() {
        const fs::path ini = fs::path(home_.path().toStdString()) / "config" / "tavrolin" / "workbench.ini";
        fs::create_directories(ini.parent_path());
        Write(ini, "[Editor]\r\nFontSize=13\r\n");
        const fs::path other = GeneratedProject();
        Start();
        QVERIFY(window_->Open(other));
        QMenu* file = window_->menuBar()->actions().front()->menu();
        QTest::mouseClick(window_->menuBar(), Qt::LeftButton, {},
                          window_->menuBar()->actionGeometry(file->menuAction()).center());
        QTRY_VERIFY(file->isVisible());
        auto* first = file->findChild<QAction*>(QStringLiteral("RecentProject1"));
        auto* second = file->findChild<QAction*>(QStringLiteral("RecentProject2"));
        QVERIFY(first && second);
        QVERIFY(first->text().endsWith(QStringLiteral("Shelf.vbp")));
        QVERIFY(second->text().endsWith(QStringLiteral("Library.vbp")));
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(second).center());
        QTRY_COMPARE(QString::fromStdU16String(host_->Project()->Name()), QStringLiteral("Library"));
        const std::string kept = ReadFileBytes(ini);
        QVERIFY(kept.starts_with("[Editor]\r\nFontSize=13\r\n"));
        QVERIFY(kept.find("Project1=" + fs::absolute(project_).lexically_normal().string() + "\r\n") !=
                std::string::npos);
        QVERIFY(kept.find("Project2=" + other.string() + "\r\n") != std::string::npos);
        // The window's place joins them on closing, in the same form.
        testing::CloseDiscarding(window_, host_);
        const std::string closed = ReadFileBytes(ini);
        QVERIFY(closed.starts_with(kept));
        QVERIFY(closed.find("[Window]\r\nGeometry=") != std::string::npos);
    }

private:
    void Start() {
        host_ = std::make_unique<vbhost::Host>();
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(window_->Open(project_));
    }

    // A small project of its own beside the example: two modules.
    fs::path GeneratedProject() {
        const fs::path folder = fs::path(home_.path().toStdString()) / "shelf project";
        fs::create_directories(folder);
        std::string vbp = "Type=Exe\r\n";
        for (const std::string name : {"modShelf", "modRow"}) {
            Write(folder / (name + ".bas"), "Attribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n");
            vbp += "Module=" + name + "; " + name + ".bas\r\n";
        }
        Write(folder / "Shelf.vbp", vbp + "Name=\"Shelf\"\r\n");
        return folder / "Shelf.vbp";
    }

    // The code windows by their component's name, the object windows by their tab's text.
    QStringList TabNames() const {
        QStringList names;
        for (int i = 0; i < window_->Tabs()->count(); ++i) {
            auto* code = qobject_cast<workbench::CodeWindow*>(window_->Tabs()->widget(i));
            names << (code ? QString::fromStdU16String(code->Component()->Name()) : window_->Tabs()->tabText(i));
        }
        return names;
    }

    void DoubleClick(const std::u16string& name) {
        workbench::ProjectExplorer& explorer = *window_->Explorer();
        QTreeWidgetItem* item = explorer.ItemOf(*host_->Project()->ComponentNamed(name));
        QVERIFY(item);
        explorer.scrollToItem(item);
        const QPoint at = explorer.visualItemRect(item).center();
        QTest::mouseClick(explorer.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(explorer.viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(window_->ActiveCodeWindow() &&
                    window_->ActiveCodeWindow()->Component() == host_->Project()->ComponentNamed(name));
    }

    void CloseTab(const std::u16string& name) {
        for (int i = 0; i < window_->Tabs()->count(); ++i) {
            auto* code = qobject_cast<workbench::CodeWindow*>(window_->Tabs()->widget(i));
            if (!code || code->Component()->Name() != name) continue;
            QWidget* button = window_->Tabs()->tabBar()->tabButton(i, QTabBar::RightSide);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(!window_->CodeWindowOf(*code->Component()));
            return;
        }
        QFAIL("no such tab");
    }

    QTemporaryDir home_;
    fs::path project_;
    fs::path vbw_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

QTEST_MAIN(WorkbenchWorkspaceTest)
#include "WorkbenchWorkspaceTest.moc"
