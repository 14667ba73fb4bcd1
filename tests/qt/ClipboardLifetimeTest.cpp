// Under a private Xvfb server with no clipboard manager: a text copied by a process, also by the
// program's own dialog, stays on the clipboard after that process has exited, until another
// program takes the clipboard.

#include "testing/XvfbServer.h"
#include "app/Commands.h"
#include "platform/qt/ClipboardOwner.h"
#include "platform/qt/SystemClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

// As the person in front of the program's dialog: once it shows, type a name and press Copy.
void CopyFromTheDialog() {
    QWidget* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("frmTavrolin") && widget->isVisible()) dialog = widget;
    if (!dialog) {
        QTimer::singleShot(50, CopyFromTheDialog);
        return;
    }
    QTest::keyClicks(dialog->findChild<QComboBox*>(QStringLiteral("cboName"))->lineEdit(), QStringLiteral("Total"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdCopy")), Qt::LeftButton);
}

// Child modes of this program, run with the Xvfb display.
int RunChild(int argc, char** argv) {
    const QString mode = QString::fromUtf8(argv[2]);
    if (mode == QLatin1String("program")) {
        // `tavrolin` on its own, its dialog driven from inside once the application exists.
        qAddPreRoutine([] { QTimer::singleShot(0, CopyFromTheDialog); });
        return tavrolin::RunStandalone(argc, argv, "");
    }
    QGuiApplication app(argc, argv);
    if (mode == QLatin1String("copy")) {
        tavrolin::qt::SystemClipboard clipboard(TAVROLIN_EXE);
        try {
            clipboard.Clear();
            clipboard.SetText(QString::fromUtf8(argv[3]).toStdU16String());
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (mode == QLatin1String("read")) {
        std::cout << QGuiApplication::clipboard()->text().toStdString() << std::flush;
        return 0;
    }
    if (mode == QLatin1String("take")) {
        QGuiApplication::clipboard()->setText(QStringLiteral("taken"));
        QTest::qWait(200);
        return 0;
    }
    return 2;
}

class ClipboardLifetimeTest : public QObject {
    Q_OBJECT

    tavrolin::testing::XvfbServer xvfb_;
    QString display_;

    QProcessEnvironment ChildEnvironment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("XAUTHORITY"));
        return env;
    }

    // Runs this program in a child mode; returns its standard output, or a null text on failure.
    QByteArray Child(const QStringList& args) const {
        QProcess child;
        child.setProcessEnvironment(ChildEnvironment());
        child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("child")} + args);
        if (!child.waitForFinished(20000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            qWarning() << "child" << args << "failed:" << child.readAllStandardError();
            return {};
        }
        QByteArray out = child.readAllStandardOutput();
        return out.isNull() ? QByteArray("") : out;
    }

    // The clipboard owner processes serving our display.
    int OwnerCount() const {
        const QByteArray displayEntry = "DISPLAY=" + display_.toUtf8();
        int count = 0;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
            QFile environ(QStringLiteral("/proc/") + pid + QStringLiteral("/environ"));
            if (!cmdline.open(QIODevice::ReadOnly) || !environ.open(QIODevice::ReadOnly)) continue;
            const QList<QByteArray> args = cmdline.readAll().split('\0');
            if (args.size() < 2 || args[1] != tavrolin::ClipboardOwnerCommand) continue;
            if (environ.readAll().split('\0').contains(displayEntry)) ++count;
        }
        return count;
    }

    bool WaitForOwnerCount(int expected) const {
        QDeadlineTimer deadline(10000);
        while (OwnerCount() != expected && !deadline.hasExpired()) QThread::msleep(50);
        return OwnerCount() == expected;
    }

private slots:
    void initTestCase() {
        if (!tavrolin::testing::XvfbServer::Installed()) QSKIP("Xvfb is not installed (scripts/setup installs it)");
        display_ = xvfb_.Start();
        QVERIFY2(!display_.isEmpty(), "Xvfb did not start or did not report its display");
    }

    void cleanupTestCase() {
        xvfb_.Stop();
        // Owner processes end with their X server.
        QVERIFY(WaitForOwnerCount(0));
    }

    void textOutlivesTheCopyingProcess() {
        const QString text = QStringLiteral("Private m_Count As Long\r\n\tLet Größe = 1\r\n");
        QCOMPARE(Child({QStringLiteral("copy"), text}), QByteArray(""));
        QCOMPARE(QString::fromUtf8(Child({QStringLiteral("read")})), text);
        QCOMPARE(OwnerCount(), 1);
    }

    void laterCopyReplacesTextAndOwner() {
        QCOMPARE(Child({QStringLiteral("copy"), QStringLiteral("one")}), QByteArray(""));
        QCOMPARE(Child({QStringLiteral("copy"), QStringLiteral("two")}), QByteArray(""));
        QCOMPARE(Child({QStringLiteral("read")}), QByteArray("two"));
        QVERIFY(WaitForOwnerCount(1));
    }

    void theProgramsCopyOutlivesTheProgram() {
        QTemporaryDir home;
        QProcessEnvironment env = ChildEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("TAVROLIN_HISTORY"), home.filePath(QStringLiteral("tavrolin.INI")));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), QStringLiteral("program")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const QString text = QString::fromUtf8(Child({QStringLiteral("read")}));
        QVERIFY2(text.contains(QStringLiteral("Property Get Total() As String\r\n")), qPrintable(text));
        QVERIFY(WaitForOwnerCount(1));
    }

    void ownerEndsWhenAnotherProgramTakesTheClipboard() {
        QCOMPARE(Child({QStringLiteral("copy"), QStringLiteral("mine")}), QByteArray(""));
        QCOMPARE(Child({QStringLiteral("take")}), QByteArray(""));
        QVERIFY(WaitForOwnerCount(0));
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The program's clipboard hands its text to this executable, as `tavrolin` does to itself.
    if (argc >= 2 && std::string_view(argv[1]) == tavrolin::ClipboardOwnerCommand)
        return tavrolin::qt::RunClipboardOwner(argc, argv);
    if (argc >= 3 && std::string_view(argv[1]) == "child") return RunChild(argc, argv);
    QCoreApplication app(argc, argv);
    ClipboardLifetimeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ClipboardLifetimeTest.moc"
