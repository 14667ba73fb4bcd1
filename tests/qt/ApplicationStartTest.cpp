// A command that needs a window and finds no display says so in one line and exits 1; it never
// aborts.

#include "platform/qt/QtSession.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <string_view>

namespace {

// Child mode: start the session as a command that shows the dialog does.
int RunChild(int argc, char** argv) {
    std::unique_ptr<tavrolin::qt::QtSession> session = tavrolin::qt::StartQtSession(argc, argv);
    return session ? 0 : 1;
}

}  // namespace

class ApplicationStartTest : public QObject {
    Q_OBJECT

private slots:
    void noDisplayIsOneClearLine_data() {
        QTest::addColumn<QString>("display");
        QTest::newRow("no display configured") << QString();
        QTest::newRow("display without a server") << QStringLiteral(":987");
    }

    void noDisplayIsOneClearLine() {
        QFETCH(QString, display);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
        if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1);
        const QByteArray err = child.readAllStandardError();
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("tavrolin: ") && err.contains("`tavrolin generate`"), err.constData());
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "child") return RunChild(argc, argv);
    QCoreApplication app(argc, argv);
    ApplicationStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationStartTest.moc"
