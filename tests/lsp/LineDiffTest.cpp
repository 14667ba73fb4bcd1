#include "base/LineDiff.h"
#include "vbtext/LineEnds.h"

#include <gtest/gtest.h>

namespace tavrolin::lsp {
namespace {

std::vector<std::string_view> Lines(std::initializer_list<std::string_view> lines) { return lines; }

TEST(LineDiff, InsertionsAreOneHunkEachEvenWhereLinesRepeat) {
    const struct {
        std::vector<std::string_view> before, after;
        std::vector<Hunk> hunks;
    } cases[] = {
        {Lines({"A", "B"}), Lines({"A", "X", "B", "Y", "B"}), {{1, 0, 1, 3}}},
        {Lines({"", "P", "", "Q"}), Lines({"", "P", "", "N", "", "Q"}), {{2, 0, 2, 2}}},
        {Lines({"A", "B", "C"}), Lines({"A", "1", "B", "C", "2"}), {{1, 0, 1, 1}, {3, 0, 4, 1}}},
        {Lines({"A", "B", "C"}), Lines({"A", "b", "C"}), {{1, 1, 1, 1}}},
        {Lines({}), Lines({"A"}), {{0, 0, 0, 1}}},
        {Lines({"A"}), Lines({"A"}), {}},
    };
    for (const auto& c : cases) {
        const std::vector<Hunk> hunks = DiffLines(c.before, c.after);
        EXPECT_EQ(hunks, c.hunks);
        // Applying the hunks gives the new lines.
        std::vector<std::string_view> applied;
        std::size_t next = 0;
        for (const Hunk& h : hunks) {
            applied.insert(applied.end(), c.before.begin() + next, c.before.begin() + h.oldStart);
            applied.insert(applied.end(), c.after.begin() + h.newStart, c.after.begin() + h.newStart + h.newCount);
            next = h.oldStart + h.oldCount;
        }
        applied.insert(applied.end(), c.before.begin() + next, c.before.end());
        EXPECT_EQ(applied, c.after);
    }
}

TEST(LineDiff, SplitKeepsEachLineEnd) {
    EXPECT_EQ(vbtext::SplitKeepingLineEnds("a\r\nb\nc\rd"), Lines({"a\r\n", "b\n", "c\r", "d"}));
    EXPECT_TRUE(vbtext::SplitKeepingLineEnds("").empty());
}

}  // namespace
}  // namespace tavrolin::lsp
