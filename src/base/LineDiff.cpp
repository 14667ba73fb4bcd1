#include "base/LineDiff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace tavrolin {

namespace {

// Beyond this edit distance the search gives up and reports the middle as changed as a whole.
constexpr std::int64_t kMaxDistance = 1024;

template <class Line>
using Lines = std::span<const Line>;

// Marks which lines of each side are not part of a longest common subsequence (Myers' O(ND)
// greedy search; the trace keeps the frontier before each step, so memory is O(D^2 + N)). Lines
// are compared as they are: an edit script is short, so the search meets most lines once.
template <class Line>
void MarkChanges(Lines<Line> a, Lines<Line> b, std::span<char> removed, std::span<char> added) {
    const auto n = static_cast<std::int64_t>(a.size());
    const auto m = static_cast<std::int64_t>(b.size());
    const std::int64_t max = std::min(n + m, kMaxDistance);
    const std::int64_t offset = max + 1;
    std::vector<std::int64_t> v(static_cast<std::size_t>(2 * max + 3), 0);
    std::vector<std::vector<std::int64_t>> trace;  // trace[d][k + d]: v before step d
    std::int64_t found = -1;
    for (std::int64_t d = 0; d <= max && found < 0; ++d) {
        trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
        for (std::int64_t k = -d; k <= d; k += 2) {
            std::int64_t x = (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) ? v[offset + k + 1]
                                                                                            : v[offset + k - 1] + 1;
            std::int64_t y = x - k;
            while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) ++x, ++y;
            v[offset + k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    if (found < 0) {
        std::fill(removed.begin(), removed.end(), 1);
        std::fill(added.begin(), added.end(), 1);
        return;
    }
    std::int64_t x = n, y = m;
    for (std::int64_t d = found; d > 0; --d) {
        const std::vector<std::int64_t>& before = trace[static_cast<std::size_t>(d)];
        const auto at = [&](std::int64_t k) { return before[static_cast<std::size_t>(k + d)]; };
        const std::int64_t k = x - y;
        const std::int64_t prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const std::int64_t prevX = at(prevK);
        const std::int64_t prevY = prevX - prevK;
        if (prevK == k + 1) added[static_cast<std::size_t>(prevY)] = 1;  // down: a line of b only
        else removed[static_cast<std::size_t>(prevX)] = 1;              // right: a line of a only
        x = prevX;
        y = prevY;
    }
}

// The next block of changed lines at or after `from`: [start, end); false when there is none.
bool NextBlock(const std::vector<char>& changed, std::size_t from, std::size_t& start, std::size_t& end) {
    start = from;
    if (start < changed.size()) {
        const void* found = std::memchr(changed.data() + start, 1, changed.size() - start);
        start = found ? static_cast<std::size_t>(static_cast<const char*>(found) - changed.data()) : changed.size();
    }
    end = start;
    while (end < changed.size() && changed[end]) ++end;
    return start < changed.size();
}

// Slides each block of changed lines of one side as far up as equal lines allow, and then down
// where that makes it reach the next block, so that blocks that can touch merge (the compaction
// diff tools use). Each slide keeps the same lines paired with the other side.
template <class Line>
void Compact(std::vector<char>& changed, Lines<Line> lines) {
    const std::size_t n = lines.size();
    std::size_t start = 0, end = 0;
    for (std::size_t i = 0; NextBlock(changed, i, start, end); i = end) {
        // Up: the line above equals the block's last line.
        while (start > 0 && !changed[start - 1] && lines[start - 1] == lines[end - 1]) {
            changed[--start] = 1;
            changed[--end] = 0;
            while (start > 0 && changed[start - 1]) --start;  // merged with the block above
        }
    }
    for (std::size_t i = 0; NextBlock(changed, i, start, end); i = end) {
        // Down, only as far as the next block.
        std::size_t s = start, e = end;
        while (e < n && !changed[e] && lines[s] == lines[e]) {
            ++s, ++e;
            if (e < n && changed[e]) {
                for (std::size_t k = start; k < s; ++k) changed[k] = 0;
                for (std::size_t k = end; k < e; ++k) changed[k] = 1;
                start = s;
                end = e;
                while (end < n && changed[end]) ++end;
                s = start;
                e = end;
            }
        }
    }
}

template <class Line>
std::vector<Hunk> Diff(Lines<Line> oldLines, Lines<Line> newLines) {
    // Common head and tail need no search.
    std::size_t head = 0;
    while (head < oldLines.size() && head < newLines.size() && oldLines[head] == newLines[head]) ++head;
    std::size_t tail = 0;
    while (tail < oldLines.size() - head && tail < newLines.size() - head &&
           oldLines[oldLines.size() - 1 - tail] == newLines[newLines.size() - 1 - tail])
        ++tail;

    const Lines<Line> a = oldLines, b = newLines;
    std::vector<char> removed(a.size(), 0), added(b.size(), 0);
    MarkChanges(a.subspan(head, a.size() - head - tail), b.subspan(head, b.size() - head - tail),
                std::span<char>(removed).subspan(head, a.size() - head - tail),
                std::span<char>(added).subspan(head, b.size() - head - tail));
    Compact(removed, a);
    Compact(added, b);

    // Walk both sides together; the kept lines pair up in order.
    std::vector<Hunk> hunks;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if ((i < a.size() && removed[i]) || (j < b.size() && added[j])) {
            Hunk hunk{i, 0, j, 0};
            while (i < a.size() && removed[i]) ++i, ++hunk.oldCount;
            while (j < b.size() && added[j]) ++j, ++hunk.newCount;
            hunks.push_back(hunk);
        } else {
            ++i, ++j;
        }
    }
    return hunks;
}

}  // namespace

std::vector<Hunk> DiffLines(std::span<const std::string_view> oldLines, std::span<const std::string_view> newLines) {
    return Diff(oldLines, newLines);
}

std::vector<Hunk> DiffLines(std::span<const std::u16string_view> oldLines, std::span<const std::u16string_view> newLines) {
    return Diff(oldLines, newLines);
}

std::vector<Hunk> DiffLines(const std::vector<std::u16string>& oldLines, const std::vector<std::u16string>& newLines) {
    const std::vector<std::u16string_view> a(oldLines.begin(), oldLines.end()), b(newLines.begin(), newLines.end());
    return Diff(std::span<const std::u16string_view>(a), std::span<const std::u16string_view>(b));
}

}  // namespace tavrolin
