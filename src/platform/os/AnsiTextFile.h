#pragma once

#include <filesystem>
#include <span>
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
std::string JoinAnsiLines(std::span<const std::u16string> lines);

// Replaces the file with JoinAnsiLines(lines) atomically: on failure the old file stays whole.
// Throws VbError naming the file and the reason.
void WriteAnsiLines(const std::filesystem::path& path, std::span<const std::u16string> lines);

}  // namespace tavrolin
