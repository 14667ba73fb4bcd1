#include "history/KeyIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavrolin {
namespace {

// Handles are positions in a list of keys.
struct KeyAt {
    const std::vector<std::u16string>* keys = nullptr;
    std::u16string_view operator()(std::size_t handle) const { return (*keys)[handle]; }
};

// A key whose home slot in a table of 16 is `home`, other than those in `taken`.
std::u16string KeyWithHome(std::size_t home, const std::vector<std::u16string>& taken) {
    for (int i = 0;; ++i) {
        const std::string digits = "key" + std::to_string(i);
        const std::u16string key(digits.begin(), digits.end());
        if ((FoldedKeyHash(key) & 15) == home && std::find(taken.begin(), taken.end(), key) == taken.end())
            return key;
    }
}

TEST(KeyIndex, AKeyHashesAlikeInEitherFormAndEitherCase) {
    // Windows-1252 bytes, their text, and the text with its ASCII letters in the other case;
    // lengths around the blocks of four, letters at the edges of the alphabet, bytes beyond ASCII.
    const struct {
        std::string bytes;
        std::u16string text;
        std::u16string otherCase;
    } cases[] = {
        {"", u"", u""},
        {"a", u"a", u"A"},
        {"AZaz@[`{", u"AZaz@[`{", u"azAZ@[`{"},
        {"Property12", u"Property12", u"pROPERTY12"},
        {"Na\xEFve\x80Name", u"Na\u00EFve\u20ACName", u"nA\u00EFVE\u20ACnAME"},
        {"\xC4\xE4" "bcd", u"\u00C4\u00E4bcd", u"\u00C4\u00E4BCD"},
    };
    for (const auto& c : cases) {
        const std::uint64_t hash = FoldedKeyHash(KeyText::Ansi(c.bytes));
        EXPECT_EQ(hash, FoldedKeyHash(c.text)) << c.bytes;
        EXPECT_EQ(hash, FoldedKeyHash(c.otherCase)) << c.bytes;
    }
    EXPECT_NE(FoldedKeyHash(u"Property12"), FoldedKeyHash(u"Property21"));
    EXPECT_NE(FoldedKeyHash(u"ab"), FoldedKeyHash(std::u16string(u"ab\0", 3)));
}

TEST(KeyIndex, RemovalKeepsEveryKeyOfARunThatWrapsAroundTheTable) {
    std::vector<std::u16string> keys;
    keys.push_back(KeyWithHome(14, keys));  // slot 14
    keys.push_back(KeyWithHome(15, keys));  // slot 15
    keys.push_back(KeyWithHome(15, keys));  // wraps to slot 0
    keys.push_back(KeyWithHome(0, keys));   // pushed to slot 1
    keys.push_back(KeyWithHome(14, keys));  // wraps to slot 2
    KeyIndex<std::size_t, KeyAt> index(KeyAt{&keys});
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(index.Insert(i));

    for (const std::size_t removed : {0u, 1u, 3u}) {
        index.Erase(keys[removed]);
        EXPECT_FALSE(index.Find(keys[removed])) << removed;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const bool gone = i == 0 || (i == 1 && removed != 0) || (i == 3 && removed == 3);
            EXPECT_EQ(index.Find(keys[i]).has_value(), !gone) << "after " << removed << ", key " << i;
        }
    }
    EXPECT_EQ(index.Size(), 2u);
}

TEST(KeyIndex, KeysCompareWithoutRegardToCaseAndInsertRefusesAPresentKey) {
    std::vector<std::u16string> keys = {u"Count", u"COUNT", u"Name"};
    KeyIndex<std::size_t, KeyAt> index(KeyAt{&keys});
    EXPECT_TRUE(index.Insert(0));
    EXPECT_FALSE(index.Insert(1));
    EXPECT_TRUE(index.Insert(2));
    EXPECT_EQ(index.Find(u"count"), std::optional<std::size_t>(0));
    EXPECT_FALSE(index.Find(u"Counts"));
    index.Erase(u"nAmE");
    EXPECT_FALSE(index.Find(u"Name"));
    EXPECT_EQ(index.Size(), 1u);
}

}  // namespace
}  // namespace tavrolin
