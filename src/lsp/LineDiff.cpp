#include "lsp/LineDiff.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace tavrolin::lsp {

namespace {

// Beyond this edit distance the search gives up and reports the middle as changed as a whole.
constexpr std::int64_t kMaxDistance = 1024;

// Marks which lines of each side are not part of a longest common subsequence (Myers' O(ND)
// greedy search; the trace keeps the frontier before each step, so memory is O(D^2 + N)).
void MarkChanges(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b, std::vector<bool>& removed,
                 std::vector<bool>& added) {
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
        std::fill(removed.begin(), removed.end(), true);
        std::fill(added.begin(), added.end(), true);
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
        if (prevK == k + 1) added[static_cast<std::size_t>(prevY)] = true;  // down: a line of b only
        else removed[static_cast<std::size_t>(prevX)] = true;              // right: a line of a only
        x = prevX;
        y = prevY;
    }
}

// The next block of changed lines at or after `from`: [start, end); false when there is none.
bool NextBlock(const std::vector<bool>& changed, std::size_t from, std::size_t& start, std::size_t& end) {
    start = from;
    while (start < changed.size() && !changed[start]) ++start;
    end = start;
    while (end < changed.size() && changed[end]) ++end;
    return start < changed.size();
}

// Slides each block of changed lines of one side as far up as equal lines allow, and then down
// where that makes it reach the next block, so that blocks that can touch merge (the compaction
// diff tools use). Each slide keeps the same lines paired with the other side.
void Compact(std::vector<bool>& changed, const std::vector<std::size_t>& lines) {
    const std::size_t n = lines.size();
    std::size_t start = 0, end = 0;
    for (std::size_t i = 0; NextBlock(changed, i, start, end); i = end) {
        // Up: the line above equals the block's last line.
        while (start > 0 && !changed[start - 1] && lines[start - 1] == lines[end - 1]) {
            changed[--start] = true;
            changed[--end] = false;
            while (start > 0 && changed[start - 1]) --start;  // merged with the block above
        }
    }
    for (std::size_t i = 0; NextBlock(changed, i, start, end); i = end) {
        // Down, only as far as the next block.
        std::size_t s = start, e = end;
        while (e < n && !changed[e] && lines[s] == lines[e]) {
            ++s, ++e;
            if (e < n && changed[e]) {
                for (std::size_t k = start; k < s; ++k) changed[k] = false;
                for (std::size_t k = end; k < e; ++k) changed[k] = true;
                start = s;
                end = e;
                while (end < n && changed[end]) ++end;
                s = start;
                e = end;
            }
        }
    }
}

}  // namespace

std::vector<Hunk> DiffLines(const std::vector<std::string_view>& oldLines, const std::vector<std::string_view>& newLines) {
    // Common head and tail need no search.
    std::size_t head = 0;
    while (head < oldLines.size() && head < newLines.size() && oldLines[head] == newLines[head]) ++head;
    std::size_t tail = 0;
    while (tail < oldLines.size() - head && tail < newLines.size() - head &&
           oldLines[oldLines.size() - 1 - tail] == newLines[newLines.size() - 1 - tail])
        ++tail;

    // Lines are compared by number: equal texts get the same one.
    std::vector<std::size_t> a, b;
    {
        std::hash<std::string_view> hash;
        std::vector<std::vector<std::size_t>> buckets(std::max<std::size_t>(64, 2 * (oldLines.size() + newLines.size())));
        std::vector<std::string_view> ids;
        auto idOf = [&](std::string_view line) {
            std::vector<std::size_t>& bucket = buckets[hash(line) % buckets.size()];
            for (std::size_t id : bucket)
                if (ids[id] == line) return id;
            ids.push_back(line);
            bucket.push_back(ids.size() - 1);
            return ids.size() - 1;
        };
        for (std::size_t i = 0; i < oldLines.size(); ++i) a.push_back(idOf(oldLines[i]));
        for (std::size_t i = 0; i < newLines.size(); ++i) b.push_back(idOf(newLines[i]));
    }

    std::vector<bool> removed(a.size(), false), added(b.size(), false);
    {
        const std::vector<std::size_t> midA(a.begin() + static_cast<std::ptrdiff_t>(head), a.end() - static_cast<std::ptrdiff_t>(tail));
        const std::vector<std::size_t> midB(b.begin() + static_cast<std::ptrdiff_t>(head), b.end() - static_cast<std::ptrdiff_t>(tail));
        std::vector<bool> midRemoved(midA.size(), false), midAdded(midB.size(), false);
        MarkChanges(midA, midB, midRemoved, midAdded);
        std::copy(midRemoved.begin(), midRemoved.end(), removed.begin() + static_cast<std::ptrdiff_t>(head));
        std::copy(midAdded.begin(), midAdded.end(), added.begin() + static_cast<std::ptrdiff_t>(head));
    }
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

std::vector<std::string_view> SplitKeepingLineEnds(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) > '\r' || (c != '\n' && c != '\r')) continue;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(text.substr(start, i + 1 - start));
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace tavrolin::lsp
