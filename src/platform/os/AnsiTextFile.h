#pragma once

#include "platform/os/AnsiCodePage.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin {

// Windows-1252 text as lines: CR LF or a lone CR ends a line, a lone LF stays inside its line,
// and a last line without a terminator counts. Empty lines are kept.
std::vector<std::u16string> SplitAnsiLines(std::string_view bytes);

// The file's lines as SplitAnsiLines gives them. Throws VbError naming the file and the reason.
std::vector<std::u16string> ReadAnsiLines(const std::filesystem::path& path);

// Every line followed by CR LF, in Windows-1252 ('?' for a character it cannot hold).
template <std::ranges::input_range Lines>
std::string JoinAnsiLines(const Lines& lines) {
    std::size_t size = 0;
    for (const std::u16string& line : lines) size += line.size() + 2;
    std::u16string text;
    text.reserve(size);
    for (const std::u16string& line : lines) {
        text += line;
        text += u"\r\n";
    }
    return EncodeAnsi(text);
}

// Replaces the file with JoinAnsiLines(lines) atomically: on failure the old file stays whole.
// Throws VbError naming the file and the reason.
template <std::ranges::input_range Lines>
void WriteAnsiLines(const std::filesystem::path& path, const Lines& lines) {
    ReplaceFileAtomically(path, JoinAnsiLines(lines));
}

}  // namespace tavrolin
