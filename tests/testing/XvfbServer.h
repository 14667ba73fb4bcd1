#pragma once

// A private X server for the tests that need a real one: Xvfb on a free display.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace tavrolin::testing {

class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() { Stop(); }

    static bool Installed() { return !Program().isEmpty(); }

    // Starts the server and gives its display (":N") once it accepts clients; empty on failure.
    QString Start() {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // -displayfd picks a free display and prints its number once the server accepts clients.
        process_.start(Program(), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                   QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                   QStringLiteral("1024x768x24")});
        if (!process_.waitForStarted()) return {};
        QDeadlineTimer deadline(20000);
        while (!process_.canReadLine() && !deadline.hasExpired()) process_.waitForReadyRead(100);
        const QByteArray number = process_.readLine().trimmed();
        return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
    }

    void Stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }

private:
    static QString Program() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

    QProcess process_;
};

}  // namespace tavrolin::testing
