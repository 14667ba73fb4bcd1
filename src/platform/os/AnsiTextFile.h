#pragma once

#include "platform/os/AnsiCodePage.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <functional>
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

// The same lines handed one by one to `take`, reading the file block by block. Throws VbError
// naming the file and the reason; the lines before a failed read have been handed on.
void ReadAnsiLines(const std::filesystem::path& path, const std::function<void(std::u16string&&)>& take);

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

// Replaces the file with JoinAnsiLines(lines) atomically, encoding block by block: on failure
// the old file stays whole. Throws VbError naming the file and the reason.
template <std::ranges::input_range Lines>
void WriteAnsiLines(const std::filesystem::path& path, const Lines& lines) {
    constexpr std::size_t kBlock = 1 << 16;
    AtomicFileWriter writer(path);
    std::string block;
    block.reserve(kBlock + 512);
    for (const std::u16string& line : lines) {
        AppendAnsi(block, line);
        block += "\r\n";
        if (block.size() >= kBlock) {
            writer.Write(block);
            block.clear();
        }
    }
    writer.Write(block);
    writer.Commit();
}

}  // namespace tavrolin
