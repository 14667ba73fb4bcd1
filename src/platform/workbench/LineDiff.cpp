#include "platform/workbench/LineDiff.h"

#include <cstdint>

namespace tavrolin::workbench {

namespace {

constexpr std::size_t kMaxTable = 4'000'000;  // cells of the comparison table

}  // namespace

std::vector<LineHunk> DiffLines(const std::vector<std::u16string>& before, const std::vector<std::u16string>& after) {
    const int n = static_cast<int>(before.size());
    const int m = static_cast<int>(after.size());
    int prefix = 0;
    while (prefix < n && prefix < m && before[prefix] == after[prefix]) ++prefix;
    int suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && before[n - 1 - suffix] == after[m - 1 - suffix]) ++suffix;
    const int a = n - prefix - suffix;
    const int b = m - prefix - suffix;
    std::vector<LineHunk> hunks;
    if (a == 0 && b == 0) return hunks;
    if (a == 0 || b == 0 || static_cast<std::size_t>(a + 1) * static_cast<std::size_t>(b + 1) > kMaxTable) {
        hunks.push_back({prefix, a, prefix, b});
        return hunks;
    }
    // lcs[i][j]: the longest common run of before[prefix+i..] and after[prefix+j..].
    const auto width = static_cast<std::size_t>(b + 1);
    std::vector<std::uint32_t> lcs(static_cast<std::size_t>(a + 1) * width, 0);
    const auto at = [&](int i, int j) -> std::uint32_t& { return lcs[static_cast<std::size_t>(i) * width + static_cast<std::size_t>(j)]; };
    for (int i = a - 1; i >= 0; --i)
        for (int j = b - 1; j >= 0; --j)
            at(i, j) = before[prefix + i] == after[prefix + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    int i = 0;
    int j = 0;
    LineHunk open{-1, 0, -1, 0};
    const auto flush = [&] {
        if (open.oldStart >= 0) hunks.push_back(open);
        open = {-1, 0, -1, 0};
    };
    const auto start = [&] {
        if (open.oldStart < 0) open = {prefix + i, 0, prefix + j, 0};
    };
    while (i < a || j < b) {
        if (i < a && j < b && before[prefix + i] == after[prefix + j]) {
            flush();
            ++i;
            ++j;
        } else if (j < b && (i == a || at(i, j + 1) >= at(i + 1, j))) {
            start();
            ++open.newCount;
            ++j;
        } else {
            start();
            ++open.oldCount;
            ++i;
        }
    }
    flush();
    return hunks;
}

}  // namespace tavrolin::workbench
