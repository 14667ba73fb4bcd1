#include "history/History.h"

#include "base/TextHelpers.h"
#include "base/Utf8.h"
#include "base/VbError.h"
#include "history/HistoryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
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

TEST(History, PositionsSkipRemovedItemsInAnyOrderOfAccess) {
    History history;
    std::vector<std::u16string> model;
    for (int i = 1; i <= 300; ++i) {
        const std::string digits = std::to_string(i);
        const std::u16string key = u"P" + std::u16string(digits.begin(), digits.end());
        history.Add(key, key);
        model.push_back(key);
    }
    // Scattered removals (by key and by position), the first and the last among them, and
    // enough of them that the storage is compacted on the way.
    for (int round = 0; round < 4; ++round) {
        history.Remove(model.front());
        model.erase(model.begin());
        history.Remove(static_cast<std::int32_t>(model.size()));
        model.pop_back();
        for (std::size_t i = model.size() - 1; i >= 3; i -= 3) {
            if (i % 2 == 0) {
                history.Remove(static_cast<std::int32_t>(i + 1));
            } else {
                history.Remove(model[i]);
            }
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
        }
        ASSERT_EQ(history.Count(), static_cast<std::int32_t>(model.size()));
        EXPECT_EQ(Items(history), model);
        const auto count = static_cast<std::int32_t>(model.size());
        for (const std::int32_t position : {1, count, count / 2, count / 2 + 1, count / 2 - 1, 2, count - 1, 1})
            EXPECT_EQ(history.ItemAt(position), model[static_cast<std::size_t>(position - 1)]) << round << " " << position;
        EXPECT_EQ(std::vector<std::u16string>(std::make_reverse_iterator(history.end()),
                                              std::make_reverse_iterator(history.begin())),
                  std::vector<std::u16string>(model.rbegin(), model.rend()));
    }
}

TEST(History, AppenderKeepsTheFirstOfEqualKeysAndAddsNothingUnfinished) {
    History history = ThreeRecords();
    {
        History::Appender appender(history);
        appender.AddKeyedByPrefix(u"Other;1", 5);
        appender.AddKeyedByPrefix(u"NAME;new", 4);  // present already
        appender.Add(u"\"Quoted\";2", u"Quoted");
        appender.AddKeyedByPrefix(u"other;2", 5);  // earlier in the same run
        appender.AddKeyedByPrefix(u"Last;3", 4);
        appender.Finish();
    }
    EXPECT_EQ(Items(history), (std::vector<std::u16string>{u"Count;1", u"Name;2", u"Tag;3", u"Other;1",
                                                           u"\"Quoted\";2", u"Last;3"}));
    EXPECT_EQ(history.ItemOf(u"OTHER"), u"Other;1");
    EXPECT_EQ(history.ItemOf(u"quoted"), u"\"Quoted\";2");
    EXPECT_EQ(history.ItemAt(6), u"Last;3");
    {
        History::Appender unfinished(history);
        unfinished.AddKeyedByPrefix(u"Dropped;1", 7);
    }
    EXPECT_EQ(history.Count(), 6);
    EXPECT_FALSE(history.Contains(u"Dropped"));
    history.Add(u"Dropped;2", u"Dropped");
    EXPECT_EQ(history.ItemAt(7), u"Dropped;2");
}

TEST(History, KeysAreTheNamesInOrderWhereverTheyAreKept) {
    History history;
    AppendHistoryText(history, std::string("Plain;1\r\nCaf\xe9;2\r\n\"Quoted;Name\";3\r\nGone;4\r\nplain;5"));
    history.Add(u"Added;6", u"Added");
    history.Add(u"Other;7", u"Own key");
    history.Remove(u"gone");
    const TextList keys = history.Keys();
    std::vector<std::u16string> listed;
    for (std::size_t i = 0; i < keys.Size(); ++i) listed.emplace_back(keys[i]);
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"Plain", u"Caf\u00E9", u"Quoted;Name", u"Added", u"Own key"}));
}

std::vector<std::u16string> Listed(const TextList& texts) {
    std::vector<std::u16string> listed;
    for (std::size_t i = 0; i < texts.Size(); ++i) listed.emplace_back(texts[i]);
    return listed;
}

// Whatever the history does after the source is made, the source gives the keys of that moment.
TEST(History, AKeySourceKeepsTheKeysItWasMadeWith) {
    const std::vector<std::u16string> keys{u"First", u"Caf\u00E9", u"Middle", u"Added", u"Last"};
    const std::vector<std::pair<const char*, std::function<void(std::unique_ptr<History>&)>>> changes{
        {"nothing", [](auto&) {}},
        {"the middle removed and added again", [](auto& h) { h->Remove(u"middle"); h->Add(u"Middle;new", u"Middle"); }},
        {"the last removed, another in its place", [](auto& h) { h->Remove(u"Last"); h->Add(u"Other;1", u"Other"); }},
        {"the last two removed, then one of them again", [](auto& h) {
             h->Remove(u"Last");
             h->Remove(u"Added");
             h->Add(u"Last;again", u"Last");
         }},
        {"the first removed", [](auto& h) { h->Remove(u"First"); }},
        {"one added", [](auto& h) { h->Add(u"New;1", u"New"); }},
        {"all removed", [](auto& h) { while (h->Count() > 0) h->Remove(1); }},
        {"many added and removed (compacted)", [](auto& h) {
             for (int i = 0; i < 200; ++i) h->Add(u"x", u"K" + FromUtf8(std::to_string(i)));
             for (int i = 0; i < 200; ++i) h->Remove(u"K" + FromUtf8(std::to_string(i)));
             h->Remove(u"Added");
         }},
        {"cleared", [](auto& h) { h->Clear(); }},
        {"replaced", [](auto& h) { *h = History(); }},
        {"moved away", [](auto& h) { History moved(std::move(*h)); }},
        {"destroyed", [](auto& h) { h.reset(); }},
    };
    for (const auto& [name, change] : changes) {
        auto history = std::make_unique<History>();
        AppendHistoryText(*history, std::string("First;1\r\nCaf\xe9;2\r\n\"Middle\";3\r\n"));
        history->Add(u"Added;4", u"Added");
        AppendHistoryText(*history, std::string("Last;5"));
        const std::unique_ptr<TextSource> source = history->KeySource();
        change(history);
        EXPECT_EQ(source->Size(), keys.size()) << name;
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(source->Find(keys[i]), i) << name << " " << i;
        EXPECT_EQ(source->Find(u"middle"), keys.size()) << name;  // equal only without regard to case
        EXPECT_EQ(source->Find(u"New"), keys.size()) << name;
        EXPECT_EQ(Listed(source->Texts()), keys) << name;
    }
}

TEST(History, AKeySourceMadeAfterARemovalLeavesTheRemovedOut) {
    History history;
    AppendHistoryText(history, std::string("One;1\r\nTwo;2\r\nThree;3\r\n"));
    history.Remove(u"Two");
    const std::unique_ptr<TextSource> source = history.KeySource();
    history.Add(u"Two;again", u"Two");
    EXPECT_EQ(Listed(source->Texts()), (std::vector<std::u16string>{u"One", u"Three"}));
    EXPECT_EQ(source->Find(u"Two"), 2u);
}

// Enough records that the index makes its room while they are read.
TEST(History, ALargeFileKeepsTheFirstOfEqualNamesAndFindsEveryOne) {
    std::string text;
    constexpr int kRecords = 100000;
    for (int i = 0; i < kRecords; ++i) text += "N" + std::to_string(i) + ";" + std::to_string(i) + "\r\n";
    text += "n5;again\r\n";
    History history;
    AppendHistoryText(history, text);
    ASSERT_EQ(history.Count(), kRecords);
    for (int i = 0; i < kRecords; i += 997) EXPECT_EQ(history.ItemOf(u"n" + FromUtf8(std::to_string(i))), u"N" + FromUtf8(std::to_string(i)) + u";" + FromUtf8(std::to_string(i)));
    EXPECT_EQ(history.ItemOf(u"N5"), u"N5;5");
}

// More lines than the first of them foretell: the room made for them grows.
TEST(History, LoadsEveryRecordOfALongFileWhoseLinesGetShorter) {
    std::string text;
    std::vector<std::u16string> names;
    for (int i = 0; text.size() < 100000; ++i) {
        const std::string name = "N" + std::to_string(i);
        names.emplace_back(name.begin(), name.end());
        text += name + ";" + (text.size() < 70000 ? std::string(300, 'x') : std::string()) + "\r\n";
    }
    History history;
    AppendHistoryText(history, text);
    ASSERT_EQ(history.Count(), static_cast<std::int32_t>(names.size()));
    const TextList keys = history.Keys();
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(keys[i], names[i]) << i;
    EXPECT_EQ(history.ItemOf(names.back()), names.back() + u";");
}

}  // namespace
}  // namespace tavrolin
