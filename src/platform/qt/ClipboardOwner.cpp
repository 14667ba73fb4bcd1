#include "platform/qt/ClipboardOwner.h"

#include "platform/qt/ExitOnQtFatal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

namespace tavrolin::qt {
namespace {

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return bytes;
        }
    }
}

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Leaves the caller's session, terminal, folder and standard streams behind.
void Detach() {
    setsid();
    if (chdir("/") != 0) {
        // Staying in the old folder is harmless.
    }
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (null > 2) close(null);
    }
}

// Where the detached process reports.
int& ReportFd() {
    static int fd = -1;
    return fd;
}

void ReportFailure(const std::string& cause) { WriteAll(ReportFd(), "N" + cause); }

// Runs in the detached process: owns the clipboard until another program takes it. Reports
// "Y" or "N<reason>" on `report` once it knows whether it owns the clipboard.
[[noreturn]] void ServeClipboard(int argc, char** argv, const std::string& text, int report) {
    Detach();
    ReportFd() = report;
    ExitOnQtFatal(ReportFailure);
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (!clipboard->ownsClipboard()) {
        WriteAll(report, "Nthe clipboard could not be taken");
        _exit(1);
    }
    // Once our own change is made, a change is another program taking or emptying the clipboard.
    // (Qt keeps thinking it owns the clipboard when another program empties it, so ownsClipboard()
    // cannot tell.)
    QObject::connect(clipboard, &QClipboard::changed, &app, [](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard) QGuiApplication::quit();
    });
    WriteAll(report, "Y");
    close(report);
    _exit(app.exec());
}

}  // namespace

int RunClipboardOwner(int argc, char** argv) {
    // Nothing the caller had open may stay open for as long as the clipboard is served.
    close_range(3, UINT_MAX, 0);
    const std::string text = ReadAll(0);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("tavrolin: clipboard");
        return 1;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("tavrolin: clipboard");
        return 1;
    }
    if (child == 0) {
        close(pipeFds[0]);
        ServeClipboard(argc, argv, text, pipeFds[1]);
    }
    close(pipeFds[1]);
    const std::string report = ReadAll(pipeFds[0]);
    close(pipeFds[0]);
    if (report == "Y") return 0;
    // The child ended without taking the clipboard: reap it so that no zombie stays behind.
    waitpid(child, nullptr, 0);
    std::fprintf(stderr, "tavrolin: %s\n",
                 report.size() > 1 ? report.c_str() + 1 : "the clipboard could not be opened (no display?)");
    return 1;
}

}  // namespace tavrolin::qt
