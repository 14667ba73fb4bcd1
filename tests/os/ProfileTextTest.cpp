#include "platform/os/ProfileText.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

using Lines = std::vector<std::u16string>;

const Lines kFile = {
    u"; IDE add-ins",
    u"[Add-Ins32]",
    u"  Other.Connect = 0  ",
    u"tavrolin.connect\t=\t\"1\"",
    u"",
    u"[ add-ins32 ]",
    u"Late.Connect=1",
    u"[Other]",
    u"Tavrolin.Connect=9",
};

TEST(ProfileText, FindsKeysWithoutRegardToCaseOrSurroundingBlanks) {
    struct Case {
        std::u16string section, key;
        std::optional<std::u16string> value;
    };
    const Case cases[] = {
        {u"Add-Ins32", u"Tavrolin.Connect", u"1"},  // quotes dropped, blanks trimmed
        {u"ADD-INS32", u" other.connect ", u"0"},
        {u"Add-Ins32", u"Late.Connect", std::nullopt},  // only the first matching section counts
        {u"Other", u"Tavrolin.Connect", u"9"},
        {u"Missing", u"Tavrolin.Connect", std::nullopt},
        {u"Add-Ins32", u"Missing", std::nullopt},
        {u"IDE add-ins", u"x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindProfileValue(kFile, c.section, c.key), c.value)
            << std::string(c.section.begin(), c.section.end()) << "/" << std::string(c.key.begin(), c.key.end());
    }
}

TEST(ProfileText, ReplacesAnExistingKeyInPlaceAndKeepsEveryOtherLine) {
    Lines lines = kFile;
    SetProfileValue(lines, u"add-ins32", u"TAVROLIN.CONNECT", u" 0 ");
    Lines expected = kFile;
    expected[3] = u"tavrolin.connect=0";
    EXPECT_EQ(lines, expected);
}

TEST(ProfileText, AppendsANewKeyAfterTheLastLineOfItsSection) {
    Lines lines = kFile;
    SetProfileValue(lines, u"Add-Ins32", u"New.Connect", u"1");
    Lines expected = kFile;
    expected.insert(expected.begin() + 4, u"New.Connect=1");  // before the blank separator
    EXPECT_EQ(lines, expected);

    lines = kFile;
    SetProfileValue(lines, u"Other", u"New.Connect", u"1");
    expected = kFile;
    expected.push_back(u"New.Connect=1");
    EXPECT_EQ(lines, expected);
}

TEST(ProfileText, AddsAMissingSectionAtTheEnd) {
    Lines lines;
    SetProfileValue(lines, u"Add-Ins32", u"Tavrolin.Connect", u"0");
    EXPECT_EQ(lines, (Lines{u"[Add-Ins32]", u"Tavrolin.Connect=0"}));

    lines = {u"[Other]", u"a=b"};
    SetProfileValue(lines, u"Add-Ins32", u"Tavrolin.Connect", u"1");
    EXPECT_EQ(lines, (Lines{u"[Other]", u"a=b", u"", u"[Add-Ins32]", u"Tavrolin.Connect=1"}));
    EXPECT_EQ(FindProfileValue(lines, u"Add-Ins32", u"Tavrolin.Connect"), u"1");
}

TEST(ProfileText, RefusesEntriesThatWouldChangeOtherLines) {
    EXPECT_TRUE(IsWritableProfileEntry(u"Add-Ins32", u"Tavrolin.Connect", u"1"));
    EXPECT_TRUE(IsWritableProfileEntry(u"Add-Ins32", u"Tavrolin.Connect", u""));
    EXPECT_FALSE(IsWritableProfileEntry(u"Add-Ins32", u"Tavrolin.Connect", u"1\r\n[Evil]"));
    EXPECT_FALSE(IsWritableProfileEntry(u"Add-Ins32", u"a\nb", u"1"));
    EXPECT_FALSE(IsWritableProfileEntry(u"Add-Ins32", u"a=b", u"1"));
    EXPECT_FALSE(IsWritableProfileEntry(u"Add-Ins32", u" [x]", u"1"));
    EXPECT_FALSE(IsWritableProfileEntry(u"Add-Ins32", u"  ", u"1"));
    EXPECT_FALSE(IsWritableProfileEntry(u"A]B", u"k", u"1"));
    EXPECT_FALSE(IsWritableProfileEntry(u" ", u"k", u"1"));
}

}  // namespace
}  // namespace tavrolin
