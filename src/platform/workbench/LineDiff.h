#pragma once

#include <string>
#include <vector>

namespace tavrolin::workbench {

// A run of lines that differ: oldCount lines from oldStart became newCount lines from newStart
// (indexes from 0).
struct LineHunk {
    int oldStart = 0;
    int oldCount = 0;
    int newStart = 0;
    int newCount = 0;
};

// The hunks that turn `before` into `after`, in order, keeping every line the two have in common
// (a longest common subsequence) where the differing middle is small enough to compare pairwise;
// a larger middle is one hunk.
std::vector<LineHunk> DiffLines(const std::vector<std::u16string>& before, const std::vector<std::u16string>& after);

}  // namespace tavrolin::workbench
