/*
 * Puts text on the system clipboard, either through a separate owner process or through the
 * running application. SetText chooses by UsesOwnerProcess; in the first case it pipes the text as
 * UTF-8 to the program and waits for its exit status, which tells whether the clipboard was taken.
 */
#include "platform/qt/SystemClipboard.h"

#include "base/VbError.h"
#include "platform/qt/ClipboardOwner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace tavrolin::qt {
namespace {

// Applies to the start and to the finish separately.
constexpr int OwnerTimeoutMs = 10000;

[[noreturn]] void ThrowOpenError(const QString& reason) {
    std::u16string description = u"Can't open Clipboard";
    if (!reason.isEmpty()) description += u": " + reason.trimmed().toStdU16String();
    throw VbError(vberr::CantOpenClipboard, description);
}

// Null without a QGuiApplication, which QGuiApplication::clipboard() needs.
QClipboard* AppClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

QString PlatformName() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QGuiApplication::platformName();
    const QString env = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Only the name before the colon counts: "offscreen:x" gives "offscreen".
    return env.isEmpty() ? QStringLiteral("xcb") : env.section(QLatin1Char(':'), 0, 0);
}

}  // namespace

SystemClipboard::SystemClipboard(std::filesystem::path ownerProgram) : ownerProgram_(std::move(ownerProgram)) {
    if (ownerProgram_.empty()) ownerProgram_ = "/proc/self/exe";
}

bool SystemClipboard::UsesOwnerProcess() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    const QString platform = PlatformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("wayland");
}

void SystemClipboard::Clear() {
    // Giving up the selection on X also ends an owner process serving an older text.
    if (QClipboard* clipboard = AppClipboard()) {
        clipboard->clear();
    } else if (!UsesOwnerProcess()) {
        throw StandardError(vberr::CantEmptyClipboard);
    }
}

void SystemClipboard::SetText(const std::u16string& text) {
    const QString qtext = QString::fromStdU16String(text);
    if (!UsesOwnerProcess()) {
        QClipboard* clipboard = AppClipboard();
        if (!clipboard) ThrowOpenError(QStringLiteral("no window system"));
        clipboard->setText(qtext);
        return;
    }

    QProcess owner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The owner works through X even when this program runs on Wayland.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    owner.setProcessEnvironment(env);
    owner.setProcessChannelMode(QProcess::SeparateChannels);
    owner.start(QString::fromStdString(ownerProgram_.string()), {QString::fromLatin1(ClipboardOwnerCommand)});
    if (!owner.waitForStarted(OwnerTimeoutMs)) ThrowOpenError(owner.errorString());
    owner.write(qtext.toUtf8());
    // Gives the owner end of file, its sign that the text is complete.
    owner.closeWriteChannel();
    if (!owner.waitForFinished(OwnerTimeoutMs)) {
        owner.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        owner.waitForFinished();
        ThrowOpenError(QStringLiteral("the clipboard did not answer"));
    }
    if (owner.exitStatus() != QProcess::NormalExit || owner.exitCode() != 0) {
        QString reason = QString::fromUtf8(owner.readAllStandardError());
        // A message "tavrolin: no display" is thus thrown as "Can't open Clipboard: no display".
        reason.remove(QStringLiteral("tavrolin: "));
        ThrowOpenError(reason);
    }
}

}  // namespace tavrolin::qt
