#include "history/History.h"

#include "core/TextHelpers.h"
#include "core/VbError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tavrolin {
namespace {

std::u16string ToUpperForTest(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return text;
}

std::vector<std::u16string> Items(const History& history) { return {history.begin(), history.end()}; }

std::int32_t ErrorOf(auto&& operation) {
    try {
        operation();
    } catch (const VbError& error) {
        return error.Number();
    }
    return 0;
}

History ThreeRecords() {
    History history;
    history.Add(u"Count;1", u"Count");
    history.Add(u"Name;2", u"Name");
    history.Add(u"Tag;3", u"Tag");
    return history;
}

TEST(History, KeepsInsertionOrderAndReachesItemsByKeyOrPosition) {
    const History history = ThreeRecords();
    EXPECT_EQ(history.Count(), 3);
    EXPECT_EQ(Items(history), (std::vector<std::u16string>{u"Count;1", u"Name;2", u"Tag;3"}));
    EXPECT_EQ(history.ItemAt(1), u"Count;1");
    EXPECT_EQ(history.ItemAt(3), u"Tag;3");
    EXPECT_EQ(history.ItemAt(2), u"Name;2");
    EXPECT_EQ(history.ItemOf(u"NAME"), u"Name;2");
    EXPECT_TRUE(history.Contains(u"tag"));
    EXPECT_FALSE(history.Contains(u"Tags"));
}

TEST(History, AddingAnExistingKeyFailsAndChangesNothing) {
    History history = ThreeRecords();
    EXPECT_EQ(ErrorOf([&] { history.Add(u"count;new", u"count"); }), vberr::KeyAlreadyAssociated);
    EXPECT_EQ(Items(history), Items(ThreeRecords()));
    EXPECT_EQ(history.ItemOf(u"Count"), u"Count;1");
}

TEST(History, MissingKeysAndPositionsFail) {
    History history = ThreeRecords();
    EXPECT_EQ(ErrorOf([&] { history.ItemOf(u"Counter"); }), vberr::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([&] { history.Remove(u"Counter"); }), vberr::InvalidProcedureCall);
    for (const std::int32_t position : {0, -1, 4})
        EXPECT_EQ(ErrorOf([&] { history.ItemAt(position); }), vberr::SubscriptOutOfRange) << position;
    EXPECT_EQ(ErrorOf([&] { History().ItemAt(1); }), vberr::SubscriptOutOfRange);
    EXPECT_EQ(history.Count(), 3);
}

TEST(History, RemoveThenAddMovesAKeyLast) {
    History history = ThreeRecords();
    EXPECT_EQ(history.ItemAt(3), u"Tag;3");  // leaves a cached position behind
    history.Remove(u"COUNT");
    EXPECT_EQ(history.ItemAt(1), u"Name;2");
    history.Add(u"Count;4", u"Count");
    history.Remove(2);
    EXPECT_EQ(Items(history), (std::vector<std::u16string>{u"Name;2", u"Count;4"}));
    EXPECT_EQ(history.ItemAt(2), u"Count;4");
    EXPECT_FALSE(history.Contains(u"Tag"));
}

TEST(History, KeysNeedNotBeAPrefixOfTheItem) {
    History history;
    history.Add(u"\"Quoted\";x", u"Quoted");
    history.Add(u"ab", u"abc");
    EXPECT_EQ(history.ItemOf(u"quoted"), u"\"Quoted\";x");
    EXPECT_EQ(history.ItemOf(u"ABC"), u"ab");
    EXPECT_FALSE(history.Contains(u"ab"));
}

TEST(History, CopiesAndMovesAreIndependent) {
    History original = ThreeRecords();
    History copy = original;
    original.Remove(u"Name");
    EXPECT_EQ(copy.ItemOf(u"name"), u"Name;2");
    History moved = std::move(copy);
    moved.Add(u"Short;5", u"Short");  // keys stored inside the item survive the move
    EXPECT_EQ(moved.ItemOf(u"count"), u"Count;1");
    EXPECT_EQ(moved.Count(), 4);
    copy = moved;
    EXPECT_EQ(copy.ItemOf(u"SHORT"), u"Short;5");
}

TEST(History, ReachesEveryPositionWhateverTheOrderOfAccess) {
    History history;
    for (int i = 1; i <= 500; ++i) {
        const std::string digits = std::to_string(i);
        history.Add(u"P" + std::u16string(digits.begin(), digits.end()), u"P" + std::u16string(digits.begin(), digits.end()));
    }
    const std::vector<std::u16string> inOrder = Items(history);
    for (const std::int32_t position : {1, 500, 250, 251, 249, 2, 499, 1, 500})
        EXPECT_EQ(history.ItemAt(position), inOrder[static_cast<std::size_t>(position - 1)]) << position;
}

TEST(History, AgreesWithASimpleModelOverManyAddsAndRemoves) {
    // Few keys and many operations, so that probe runs collide, wrap and close up on removal;
    // the small key sets keep the table small.
    for (const std::uint32_t keyCount : {7u, 13u, 40u, 300u}) {
        History history;
        std::vector<std::pair<std::u16string, std::u16string>> model;  // folded key, item
        std::uint32_t seed = 12345;
        const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 100000u; };
        for (int step = 0; step < 20000; ++step) {
            const std::uint32_t pick = next() % keyCount;
            std::u16string key = u"k" + std::u16string(1, static_cast<char16_t>(u'a' + pick % 26)) +
                                 std::u16string(pick / 26, u'x');
            if (next() % 3 == 0) key = ToUpperForTest(key);
            const std::u16string folded = ToLowerAscii(key);
            const auto inModel =
                std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == folded; });
            ASSERT_EQ(history.Contains(key), inModel != model.end()) << keyCount << " " << step;
            if (inModel != model.end() && next() % 2 == 0) {
                history.Remove(key);
                model.erase(inModel);
            } else if (inModel == model.end()) {
                const std::u16string item = key + u";" + std::u16string(1, static_cast<char16_t>(u'0' + step % 10));
                history.Add(item, key);
                model.emplace_back(folded, item);
            }
            ASSERT_EQ(history.Count(), static_cast<std::int32_t>(model.size()));
        }
        std::vector<std::u16string> items;
        for (const auto& entry : model) items.push_back(entry.second);
        EXPECT_EQ(Items(history), items) << keyCount;
        for (const auto& entry : model) EXPECT_EQ(history.ItemOf(entry.first), entry.second);
    }
}

}  // namespace
}  // namespace tavrolin
