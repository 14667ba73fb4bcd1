#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace tavrolin::lsp {

// Lines [oldStart, oldStart + oldCount) of the old text become lines [newStart, newStart +
// newCount) of the new one.
struct Hunk {
    std::size_t oldStart = 0;
    std::size_t oldCount = 0;
    std::size_t newStart = 0;
    std::size_t newCount = 0;

    bool operator==(const Hunk&) const = default;
};

// A shortest edit script between two line sequences, as few hunks as such a script allows:
// an inserted block that could stand at several places is slid to join its neighbour.
std::vector<Hunk> DiffLines(std::span<const std::string_view> oldLines, std::span<const std::string_view> newLines);

// Splits text into lines, each with its line end (CR LF, LF or a lone CR).
std::vector<std::string_view> SplitKeepingLineEnds(std::string_view text);

}  // namespace tavrolin::lsp
