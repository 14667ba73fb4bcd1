#pragma once

#include "base/AnsiCodePage.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin {

// The text files we read (the history file, the add-in list file) are Windows-1252 lines. CR LF,
// a lone CR and a lone LF each end a line (no field of either file can hold a line break), a last
// line without a terminator counts, and a UTF-8 byte order mark at the start is no part of the
// first line.

// The bytes without a leading UTF-8 byte order mark.
std::string_view WithoutByteOrderMark(std::string_view bytes) noexcept;

// The index of the first CR or LF in `bytes` at or after `from`; npos when there is none.
std::size_t FindLineBreak(std::string_view bytes, std::size_t from) noexcept;

// Calls take(line, end) for every line of `bytes` (a byte order mark included in the first line
// when there is one): `line` without its terminator, `end` the terminator ("\r\n", "\r", "\n", or
// empty for a last line without one). Both view `bytes`; empty lines are passed too.
template <typename Take>
void ForEachLineOf(std::string_view bytes, Take&& take) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t stop = FindLineBreak(bytes, start);
        if (stop == std::string_view::npos) {
            take(bytes.substr(start), std::string_view());
            return;
        }
        const std::size_t endLength = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n' ? 2 : 1;
        take(bytes.substr(start, stop - start), bytes.substr(stop, endLength));
        start = stop + endLength;
    }
}

// The decoded lines of Windows-1252 text, as described above. Empty lines are kept.
std::vector<std::u16string> SplitAnsiLines(std::string_view bytes);

// The file's lines as SplitAnsiLines gives them. Throws VbError naming the file and the reason.
std::vector<std::u16string> ReadAnsiLines(const std::filesystem::path& path);

// Every line followed by CR LF, in Windows-1252 ('?' for a character it cannot hold).
template <std::ranges::input_range Lines>
std::string JoinAnsiLines(const Lines& lines) {
    std::string bytes;
    for (const std::u16string& line : lines) {
        AppendAnsi(bytes, line);
        bytes += "\r\n";
    }
    return bytes;
}

// Replaces the file with JoinAnsiLines(lines) atomically: on failure the old file stays whole.
// With `expected`, refuses with the changed-on-disk error when the file is no longer as read.
// Returns the stamp of the new file. Throws VbError naming the file and the reason.
template <std::ranges::input_range Lines>
FileStamp WriteAnsiLines(const std::filesystem::path& path, const Lines& lines, const FileStamp* expected = nullptr) {
    AtomicFileWriter writer(path);
    if (expected) writer.RequireUnchanged(*expected);
    writer.Write(JoinAnsiLines(lines));
    return writer.Commit();
}

}  // namespace tavrolin
