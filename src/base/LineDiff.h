#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin {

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
// an inserted block that could stand at several places is slid to join its neighbour. Beyond an
// edit distance of 1024 the differing middle is one hunk.
std::vector<Hunk> DiffLines(std::span<const std::string_view> oldLines, std::span<const std::string_view> newLines);
std::vector<Hunk> DiffLines(std::span<const std::u16string_view> oldLines, std::span<const std::u16string_view> newLines);
std::vector<Hunk> DiffLines(const std::vector<std::u16string>& oldLines, const std::vector<std::u16string>& newLines);

}  // namespace tavrolin
