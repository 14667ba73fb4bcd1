/*
 * Gives the program UTF-8 arguments and UTF-8 console output. Arguments come from the wide command
 * line, and the standard streams are switched to binary, so line ends pass unchanged. Where output
 * or error leads to a console, its stream gets a buffer that converts to UTF-16; redirected to a
 * file or pipe, it keeps its own buffer and the bytes go out as written.
 */
#include "platform/os/ProgramStart.h"

#include "base/Utf8.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <streambuf>
#include <windows.h>
#include <shellapi.h>

namespace tavrolin {

namespace {

// Writes UTF-8 text to a console as UTF-16; a character split between two writes is held back
// until its last byte comes.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    // Single characters gather until a line break, a sync or a block write sends them on.
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        pending_ += static_cast<char>(c);
        if (c == '\n') Flush();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<std::size_t>(n));
        Flush();
        return n;
    }
    int sync() override {
        Flush();
        return 0;
    }

private:
    void Flush() {
        // The whole characters: an incomplete sequence at the end waits.
        std::size_t end = pending_.size();
        // Looks back at most three bytes for the last lead byte. With 61 E2 82 pending, E2 is two
        // from the end but starts a three-byte character, so end becomes 1: the "a" is written and
        // the other two bytes wait.
        for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
            const auto byte = static_cast<unsigned char>(pending_[pending_.size() - back]);
            if ((byte & 0xC0) == 0x80) continue;
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            if (length > back) end = pending_.size() - back;
            break;
        }
        const std::u16string text = FromUtf8(std::string_view(pending_).substr(0, end));
        pending_.erase(0, end);
        DWORD written = 0;
        if (!text.empty())
            ::WriteConsoleW(console_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }

    HANDLE console_;
    std::string pending_;
};

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode);
}

void ToConsole(std::ostream& stream, DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    if (!IsConsole(handle)) return;
    // One buffer per stream, reused when called again. It is not deleted, because the standard
    // streams are still flushed at exit.
    static ConsoleBuffer* buffers[2] = {};
    ConsoleBuffer*& buffer = buffers[which == STD_OUTPUT_HANDLE ? 0 : 1];
    if (!buffer) buffer = new ConsoleBuffer(handle);  // lives as long as the streams
    stream.rdbuf(buffer);
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Falls back to the arguments as the C runtime passed them.
    if (!wide) return {argv, argv + argc};
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(ToUtf8(reinterpret_cast<const char16_t*>(wide[i])));
    ::LocalFree(wide);
    return arguments;
}

void PrepareStandardStreams() {
    (void)::_setmode(::_fileno(stdin), _O_BINARY);
    (void)::_setmode(::_fileno(stdout), _O_BINARY);
    (void)::_setmode(::_fileno(stderr), _O_BINARY);
    ToConsole(std::cout, STD_OUTPUT_HANDLE);
    ToConsole(std::cerr, STD_ERROR_HANDLE);
}

}  // namespace tavrolin
