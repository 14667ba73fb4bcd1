/*
 * Runs AddToIni on a vbaddin.ini in a scoped configuration folder and compares the resulting file
 * byte for byte. One string is both input and output: the command line goes in, and the state "1"
 * or "0" comes back. An entry already in the section is left alone whatever the state; otherwise a
 * line is added, together with the section when that is absent. Tests that need a starting file
 * create the folder before they write it.
 */
#include "addin/Addin.h"
#include "platform/os/Files.h"

#include "../testing/ScopedEnvFolder.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

class AddToIniTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return home_.Folder() / "vbaddin.ini"; }
    testing::ScopedConfigHome home_;
};

TEST_F(AddToIniTest, WritesOneOnlyForExactlyOne) {
    struct Case {
        std::u16string commandLine;
        std::u16string state;
    };
    // The match is exact, with no trimming and no prefix match: " 1 " and "11" both give "0".
    const Case cases[] = {{u"1", u"1"}, {u"", u"0"}, {u" 1 ", u"0"}, {u"yes", u"0"}, {u"0", u"0"}, {u"11", u"0"}};
    for (const Case& c : cases) {
        // An entry left by the previous case would be kept, so the "1" of the first case would
        // still stand when the second expects "0".
        std::filesystem::remove(File());
        std::u16string state = c.commandLine;
        AddToIni(state);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(ReadFileBytes(File()), "[Add-Ins32]\r\nTavrolin.Connect=" + std::string(c.state == u"1" ? "1" : "0") +
                                             "\r\n");
    }
}

TEST_F(AddToIniTest, KeepsAnExistingEntryAndEveryOtherLine) {
    // The key is found in lower case and with any value, even an empty one. With "0" in the file
    // the state still comes back as "1": it follows the command line, not the entry.
    for (const std::string existing : {"0", "1", "", "whatever", "***", "*** 1"}) {
        const std::string before = "[Add-Ins32]\r\nOther.Connect=1\r\ntavrolin.connect=" + existing +
                                   "\r\n\r\n[Other]\r\nTavrolin.Connect=7\r\n";
        std::filesystem::create_directories(home_.Folder());
        ReplaceFileAtomically(File(), before);
        std::u16string state = u"1";
        AddToIni(state);
        EXPECT_EQ(state, u"1");
        EXPECT_EQ(ReadFileBytes(File()), before) << existing;
    }
}

TEST_F(AddToIniTest, AddsTheEntryToAnExistingSection) {
    std::filesystem::create_directories(home_.Folder());
    ReplaceFileAtomically(File(), "[Other]\r\nk=v\r\n[Add-Ins32]\r\nOther.Connect=1\r\n");
    std::u16string state = u"word";
    AddToIni(state);
    EXPECT_EQ(ReadFileBytes(File()), "[Other]\r\nk=v\r\n[Add-Ins32]\r\nOther.Connect=1\r\nTavrolin.Connect=0\r\n");
}

TEST_F(AddToIniTest, SeesAnEntryWhateverTheLineEndsAndKeepsEveryByte) {
    // A header without its closing bracket, a byte order mark, lone CR ends and a last line
    // without an end must not hide the entry, or a second one would be added.
    const std::string kept[] = {
        "[Add-Ins32]\nOther.Connect=1\nTavrolin.Connect=1\n",
        "[Add-Ins32]\rTavrolin.Connect=1",
        "\xEF\xBB\xBF[Add-Ins32]\r\nTavrolin.Connect=1\r\n",
        "[Add-Ins32\r\nTavrolin.Connect=1\r\n",
        "; list\n[Add-Ins32]\r\nTavrolin.Connect=1\n\n[Other]\rx=1",
    };
    std::filesystem::create_directories(home_.Folder());
    for (const std::string& before : kept) {
        ReplaceFileAtomically(File(), before);
        std::u16string state = u"0";
        AddToIni(state);
        EXPECT_EQ(ReadFileBytes(File()), before);
    }
}

TEST_F(AddToIniTest, NewLinesTakeTheFileOwnLineEnds) {
    struct Case {
        std::string before;
        std::string after;
    };
    // In the first case the unfinished last line gets its LF before the entry follows. In the
    // third, CR and CR LF are mixed: the entry takes CR and goes in before the blank line that
    // closes the section.
    const Case cases[] = {
        {"[Add-Ins32]\nOther.Connect=1", "[Add-Ins32]\nOther.Connect=1\nTavrolin.Connect=0\n"},
        {"\xEF\xBB\xBF[Other]\nk=v\n", "\xEF\xBB\xBF[Other]\nk=v\n\n[Add-Ins32]\nTavrolin.Connect=0\n"},
        {"[Add-Ins32]\rOther=1\r\r[Next]\r\n", "[Add-Ins32]\rOther=1\rTavrolin.Connect=0\r\r[Next]\r\n"},
    };
    std::filesystem::create_directories(home_.Folder());
    for (const Case& c : cases) {
        ReplaceFileAtomically(File(), c.before);
        std::u16string state = u"0";
        AddToIni(state);
        EXPECT_EQ(ReadFileBytes(File()), c.after) << c.before;
    }
}

}  // namespace
}  // namespace tavrolin
