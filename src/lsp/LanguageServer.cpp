#include "lsp/LanguageServer.h"

#include "base/VbError.h"
#include "lsp/MessageFraming.h"
#include "lsp/Server.h"
#include "platform/os/ProgramFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <unistd.h>

namespace tavrolin::lsp {

namespace {

// Writes all of it; false when the other end is gone.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::filesystem::path HistoryFileOrNone() {
    try {
        return HistoryFilePath();
    } catch (const VbError&) {
        return {};
    }
}

}  // namespace

int RunLanguageServer(int in, int out, std::ostream& err, const std::string& version) {
    // A client that goes away must end the server through a failed write, not a signal.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    bool outputLost = false;
    Server server(ServerOptions{version, HistoryFileOrNone()}, [&](const std::string& body) {
        if (!outputLost && !WriteAll(out, Frame(body))) outputLost = true;
    });
    FrameDecoder decoder;
    char chunk[1 << 16];
    for (;;) {
        while (auto body = decoder.Next()) {
            server.Handle(std::move(*body));
            if (server.Exited()) return server.ExitCode();
            if (outputLost) {
                err << "tavrolin lsp: cannot write to standard output: " << std::strerror(errno) << '\n';
                return 1;
            }
        }
        if (!decoder.Error().empty()) {
            err << "tavrolin lsp: " << decoder.Error() << '\n';
            return 1;
        }
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            err << "tavrolin lsp: cannot read standard input: " << std::strerror(errno) << '\n';
            return 1;
        }
        if (got == 0) {
            if (decoder.Pending() > 0) err << "tavrolin lsp: the input ended inside a message\n";
            else if (!server.ShutdownRequested()) err << "tavrolin lsp: the client closed the connection without exit\n";
            return server.ShutdownRequested() && decoder.Pending() == 0 ? 0 : 1;
        }
        decoder.Feed(std::string_view(chunk, static_cast<std::size_t>(got)));
    }
}

}  // namespace tavrolin::lsp
