// The workbench on a real X server (a private Xvfb): the window opens on the example project, the
// Add-Ins menu item opens the add-in's dialog over it. `WorkbenchXvfbTest screenshot FILE` run
// under an X server saves the screen with both as a PNG image (docs/workbench.png);
// `screenshot-dark FILE` saves the workbench alone in a dark palette (docs/workbench-dark.png).

#include "testing/XvfbServer.h"
#include "addin/Addin.h"
#include "history/HistoryStore.h"
#include "platform/os/StartMode.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/vbhost/Host.h"
#include "platform/workbench/AddInsMenu.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/DialogWindowLookup.h"
#include "testing/DialogDoubles.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPalette>
#include <QProcess>
#include <QStyleFactory>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <filesystem>
#include <iostream>
#include <string_view>

using namespace tavrolin;

namespace {

// Opens the example project in the workbench, CBook's code window with the caret in Property Get
// Title, chooses Add-Ins > &Tavrolin and types a property; then saves the screen when asked to.
// 0 when the dialog showed over the workbench.
// A dark palette as a dark desktop theme gives one.
QPalette DarkPalette() {
    QPalette palette;
    const QColor window(45, 45, 48), base(30, 30, 30), text(230, 230, 230);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase}) palette.setColor(role, window);
    palette.setColor(QPalette::Base, base);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    return palette;
}

int ShowWorkbenchWithDialog(int argc, char** argv, const char* screenshot, bool dark = false) {
    QApplication app(argc, argv);
    if (dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("TAVROLIN_HISTORY", (home.path() + "/tavrolin.INI").toLocal8Bit());
    const std::filesystem::path folder = home.path().toStdString() + "/Library";
    std::filesystem::copy(TAVROLIN_TEST_DATA "/../../examples/Library", folder);

    qt::QtWindowSystem windows;
    RecordingClipboard clipboard;
    vbhost::Host host;
    host.RegisterAddIn(u"Tavrolin.Connect", ConnectFactory(windows, clipboard), u"Writes class properties");
    workbench::WorkbenchWindow window(host);
    window.StartUp();
    if (!window.Open(folder / "Library.vbp")) return 1;
    window.move(0, 0);
    window.resize(1024, 768);
    window.show();
    window.CompleteStartup();
    host.ConnectAddIn(u"Tavrolin.Connect", vbide::vbext_cm_AfterStartup);
    if (!QTest::qWaitForWindowExposed(&window)) return 2;

    host.SelectComponent(u"CBook");
    host.PutCaretOnFileLine(26);
    workbench::CodeWindow* code = window.OpenCodeWindow(host.SelectedComponent());
    code->Editor()->setFocus();
    if (dark) {
        QTest::qWait(300);
        return screenshot && QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(screenshot), "PNG")
                   ? 0
                   : 7;
    }
    QAction* item = window.AddIns()->ItemCaptioned(QStringLiteral("&Tavrolin"));
    if (!item) return 3;
    item->trigger();
    QWidget* dialog = Dialog();
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) return 4;
    QTest::keyClicks(DialogControl<QComboBox>("cboName")->lineEdit(), QStringLiteral("Shelf"));
    QTest::qWait(300);
    // Over the workbench: the dialog is the active window and lies inside the workbench's frame.
    if (QApplication::activeWindow() != dialog) return 5;
    if (!window.frameGeometry().intersects(dialog->frameGeometry())) return 6;
    if (screenshot && !QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(screenshot), "PNG"))
        return 7;
    window.close();
    return Dialog() ? 8 : 0;  // closing the workbench disconnects the add-in, which closes its dialog
}

class WorkbenchXvfbTest : public QObject {
    Q_OBJECT

    tavrolin::testing::XvfbServer xvfb_;
    QString display_;

private slots:
    void initTestCase() {
        if (!tavrolin::testing::XvfbServer::Installed()) QSKIP("Xvfb is not installed (scripts/setup installs it)");
        display_ = xvfb_.Start();
        QVERIFY2(!display_.isEmpty(), "Xvfb did not start or did not report its display");
    }

    void cleanupTestCase() {
        xvfb_.Stop();
    }

    void theMenuItemOpensTheDialogOverTheWorkbench() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "child") return ShowWorkbenchWithDialog(argc, argv, nullptr);
    if (argc >= 3 && std::string_view(argv[1]) == "screenshot") return ShowWorkbenchWithDialog(argc, argv, argv[2]);
    if (argc >= 3 && std::string_view(argv[1]) == "screenshot-dark")
        return ShowWorkbenchWithDialog(argc, argv, argv[2], true);
    QCoreApplication app(argc, argv);
    WorkbenchXvfbTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WorkbenchXvfbTest.moc"
