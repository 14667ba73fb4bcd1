#include "GenerateRun.h"
#include "app/Commands.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrolin {
namespace {

using Result = testing::GenerateResult;
using testing::Generate;

// A history file of its own for each test, named by TAVROLIN_HISTORY.
class GenerateHistory : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() /
                ("tavrolin-generate-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".INI");
        std::filesystem::remove(file_);
        ::setenv("TAVROLIN_HISTORY", file_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TAVROLIN_HISTORY");
        std::filesystem::remove(file_);
    }
    std::string History() const { return ReadFileBytes(file_); }

    std::filesystem::path file_;
};

TEST_F(GenerateHistory, RememberAppendsAfterTheOutputAndKeepsTheOtherRecords) {
    ReplaceFileAtomically(file_, "Count;;m_Count;0;Long;0;0;0;\"old\"\r\nTag;;m_Tag;;Variant;0;0;0;\"\"\r\n");
    const Result run = Generate({"--name", "count", "--type", "Integer", "--args", "a; b", "--description",
                                 "one\ntwo", "--remember"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, Generate({"--name", "count", "--type", "Integer", "--args", "a; b", "--description",
                                 "one\ntwo"}).Out);
    EXPECT_EQ(History(), "Tag;;m_Tag;;Variant;0;0;0;\"\"\r\ncount;\"a; b\";m_count;;Integer;0;0;0;\"one\ftwo\"\r\n");
}

TEST_F(GenerateHistory, RefusedInputIsNotRemembered) {
    ReplaceFileAtomically(file_, "Count;;m_Count;0;Long;0;0;0;\"\"\r\n");
    EXPECT_EQ(Generate({"--name", "1a", "--remember"}).Status, 2);
    EXPECT_EQ(History(), "Count;;m_Count;0;Long;0;0;0;\"\"\r\n");
}

TEST_F(GenerateHistory, AFormFeedInADescriptionToRememberIsRefused) {
    ReplaceFileAtomically(file_, "Count;;m_Count;0;Long;0;0;0;\"\"\r\n");
    const Result run = Generate({"--name", "Page", "--description", "one\ftwo", "--remember"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("a description to remember cannot hold a form feed"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(History(), "Count;;m_Count;0;Long;0;0;0;\"\"\r\n");
    EXPECT_EQ(Generate({"--name", "Page", "--description", "one\ftwo"}).Status, 0);  // not remembered: kept
}

TEST_F(GenerateHistory, AHistoryThatCannotBeReadIsNotReplaced) {
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    const Result run = Generate({"--name", "Count", "--remember"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("not saved"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(file_.string()), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, Generate({"--name", "Count"}).Out);  // the text was delivered all the same
    EXPECT_TRUE(std::filesystem::is_fifo(file_));
    EXPECT_EQ(Generate({"--recall", "Count"}).Status, 1);
}

// Any other text file named as the history, also through a symlink, is left byte for byte: the
// text is delivered, the reason names the file, status 1.
TEST_F(GenerateHistory, AFileThatIsNoHistoryIsNotSavedOver) {
    const std::filesystem::path target = file_.string() + ".txt";
    for (const std::string& text : {
             std::string("# Notes\n\nSome text; more\n\nSome text; more\n"),  // no name first
             std::string("Count;;m_Count;0;Long;0;0;0;\"\"\r\nuser:x:1000:1000::/home/user:/bin/sh\r\n"),
             std::string("\"Two words\";;;;;;;;\"\"\r\n"),               // a quoted name that is none
             std::string("alpha\nbeta\n\nbeta\n"),                       // names, but no line a record
         }) {
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(text + (throughLink ? " (symlink)" : ""));
            std::filesystem::remove(file_);
            std::filesystem::remove(target);
            ReplaceFileAtomically(throughLink ? target : file_, text);
            if (throughLink) std::filesystem::create_symlink(target, file_);
            const Result run = Generate({"--name", "Oops", "--remember"});
            EXPECT_EQ(run.Status, 1);
            EXPECT_NE(run.Err.find("not saved"), std::string::npos) << run.Err;
            EXPECT_NE(run.Err.find(file_.string()), std::string::npos) << run.Err;
            EXPECT_EQ(run.Out, Generate({"--name", "Oops"}).Out);
            EXPECT_EQ(ReadFileBytes(throughLink ? target : file_), text);
            EXPECT_EQ(std::filesystem::is_symlink(file_), throughLink);
        }
    }
    std::filesystem::remove(target);
}

TEST_F(GenerateHistory, RecallStartsFromTheRecordAndOptionsOverrideIt) {
    ReplaceFileAtomically(file_, "Items;ByVal i As Long;m_List;;Collection;0;1;2;\"The items\fin order\"\r\n");
    // The record's object state 0 replaces what the data-type rule set for Collection.
    const std::vector<std::string> same = {"--name", "Items", "--args", "ByVal i As Long", "--var", "m_List",
                                           "--type", "Collection", "--object", "0", "--kind", "read-only",
                                           "--scope", "friend", "--description", "The items\nin order"};
    const Result recalled = Generate({"--recall", "ITEMS"});
    ASSERT_EQ(recalled.Status, 0) << recalled.Err;
    EXPECT_EQ(recalled.Out, Generate(same).Out);

    std::vector<std::string> changed = same;
    changed[1] = "Entries";
    changed[11] = "read-write";
    const Result overridden = Generate({"--recall", "Items", "--name", "Entries", "--kind", "read-write"});
    EXPECT_EQ(overridden.Out, Generate(changed).Out);
}

TEST_F(GenerateHistory, RecallOfAnEmptyMemberVariableProposesOne) {
    ReplaceFileAtomically(file_, "Count;;;;Long;0;0;0;\"\"\r\n");
    EXPECT_EQ(Generate({"--recall", "Count"}).Out, Generate({"--name", "Count", "--type", "Long"}).Out);
}

TEST_F(GenerateHistory, RememberedValuesRecallExactly) {
    const std::vector<std::string> options = {"--name", "Greeting", "--init", "\"Hello; \"\"you\"\"\"", "--args",
                                              "\"x\"", "--description", "Says \"hi\"\nto, all"};
    std::vector<std::string> remember = options;
    remember.push_back("--remember");
    ASSERT_EQ(Generate(remember).Status, 0);
    EXPECT_EQ(Generate({"--recall", "greeting"}).Out, Generate(options).Out);
}

TEST_F(GenerateHistory, RecallOfAnUnknownNameIsRefused) {
    const Result run = Generate({"--recall", "Nothing"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("no remembered property is named 'Nothing'"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
}

}  // namespace
}  // namespace tavrolin
