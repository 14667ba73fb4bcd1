#pragma once

#include "base/AnsiCodePage.h"
#include "platform/os/Files.h"
#include "vbtext/LineEnds.h"

#include <filesystem>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin {

// The text files we read (the history file, the add-in list file) are Windows-1252 lines, ended
// as vbtext::ForEachLine ends them (no field of either file can hold a line break), and a UTF-8
// byte order mark at the start is no part of the first line.

// The bytes without a leading UTF-8 byte order mark.
std::string_view WithoutByteOrderMark(std::string_view bytes) noexcept;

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
