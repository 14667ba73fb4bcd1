#include "history/HistoryStore.h"

#include "history/HistoryFile.h"

#include "FakeDialogInputs.h"
#include "../testing/PortableEnv.h"
#include "base/Utf8.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <vector>

namespace tavrolin {
namespace {

using testing::FakeDialogInputs;
using Strings = std::vector<std::string>;

const std::filesystem::path kData = TAVROLIN_TEST_DATA;

std::vector<std::u16string> Records(const HistoryStore& store) {
    return {store.Records().begin(), store.Records().end()};
}

class HistoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tavrolin-history-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "tavrolin.INI";
    }
    void TearDown() override {
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }
    std::vector<std::filesystem::path> FolderEntries() const {
        return {std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()};
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
};

PropertyRequest Request(std::u16string name, std::u16string description) {
    PropertyRequest request;
    request.Name = std::move(name);
    request.MemberVariable = u"m_" + request.Name;
    request.DataType = u"String";
    request.Description = std::move(description);
    return request;
}

void Remember(HistoryStore& store, const PropertyRequest& request) {
    FakeDialogInputs inputs;
    inputs.request = request;
    store.Remember(inputs);
}

TEST_F(HistoryStoreTest, LoadSkipsEmptyLinesNamelessLinesAndRepeatedNames) {
    HistoryStore store;
    store.Load(kData / "history" / "old-format.INI");
    EXPECT_EQ(Records(store), (std::vector<std::u16string>{
                                  u"Count;;m_Count;0;Long;0;0;0;\"Number of items\"",
                                  u"name;;m_Name;;String;0;0;1;\"first\"",
                                  u"Tag;;m_Tag;;Variant;2;0;0;\"Caf\u00E9\fwith feed\"",
                                  u"Last;;;;Object;1;1;0;\"no line end\"",
                              }));
    EXPECT_FALSE(store.Dirty());

    store.Save(file_);
    EXPECT_EQ(ReadFileBytes(file_),
              "Count;;m_Count;0;Long;0;0;0;\"Number of items\"\r\n"
              "name;;m_Name;;String;0;0;1;\"first\"\r\n"
              "Tag;;m_Tag;;Variant;2;0;0;\"Caf\xe9\fwith feed\"\r\n"
              "Last;;;;Object;1;1;0;\"no line end\"\r\n");
}

// A large history is mapped rather than copied (as a command reads it): a Remember and a save
// keep every other record's bytes; records read after the file was cut short are refused.
#ifndef _WIN32  // files are read, not mapped, on Windows
TEST_F(HistoryStoreTest, AMappedHistorySavesByteForByteAndACutShortOneIsRefused) {
    std::string text;
    for (int i = 0; text.size() < (2u << 20); ++i)
        text += "Name" + std::to_string(i) + ";;m_Name" + std::to_string(i) + ";;String;0;0;0;\"d\"\r\n";
    std::ofstream(file_, std::ios::binary) << text;
    HistoryStore store(FileReading::Map);
    store.Load(file_);
    ASSERT_TRUE(store.Records().SourceBytes() && store.Records().SourceBytes()->Mapped());
    Remember(store, Request(u"Name1", u"new"));
    store.Save(file_);
    const std::string old = "Name1;;m_Name1;;String;0;0;0;\"d\"\r\n";
    std::string expected = text;
    expected.erase(expected.find(old), old.size());
    expected += "Name1;;m_Name1;;String;0;0;0;\"new\"\r\n";
    EXPECT_EQ(ReadFileBytes(file_), expected);

    HistoryStore cut(FileReading::Map);
    cut.Load(file_);
    ASSERT_EQ(::truncate(file_.c_str(), 10), 0);
    (void)cut.Records().ItemAt(cut.Records().Count());
    try {
        RequireHistoryTextIntact(cut.Records(), file_);
        ADD_FAILURE() << "a history cut short was taken";
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), vberr::FileChangedOnDisk);
        EXPECT_NE(ToUtf8(error.Description()).find(file_.string()), std::string::npos) << ToUtf8(error.Description());
    }
}
#endif

// Hand-edited histories still read and save: records short of fields, name-less lines and
// lines of blanks among them, as long as one line is a whole record.
TEST_F(HistoryStoreTest, HandEditedHistoriesStillLoadAndSave) {
    const struct {
        std::string text;
        std::vector<std::u16string> records;
    } cases[] = {
        {"Count\r\nTag;;m_Tag;;Variant;0;0;0;\"\"\r\n", {u"Count", u"Tag;;m_Tag;;Variant;0;0;0;\"\""}},
        {"  \r\n;x\r\n\"Item\";;;;;;;;\r\n\t\r\nShort;a;b\n", {u"\"Item\";;;;;;;;", u"Short;a;b"}},
        {"", {}},
        {"\r\n \r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ReplaceFileAtomically(file_, c.text);
        HistoryStore store;
        store.Load(file_);
        EXPECT_FALSE(store.LoadFailure()) << ToUtf8(store.LoadFailure()->Description());
        EXPECT_EQ(Records(store), c.records);
        Remember(store, Request(u"Added", u""));
        EXPECT_NO_THROW(store.SaveOrRaise(file_));
    }
}

// A file that is not a history is not taken for an empty one: the failure names it and
// nothing replaces it.
TEST_F(HistoryStoreTest, AFileThatIsNoHistoryIsRefusedNamingIt) {
    for (const std::string& text : {std::string("# Title\r\n\r\nCount;;m_Count;0;Long;0;0;0;\"\"\r\n"),
                                   std::string("Count;;m_Count;0;Long;0;0;0;\"\"\r\nMore text here\r\n"),
                                   std::string("Count\r\nTag;x\r\n"),
                                   std::string("Count\r\nCOUNT;;m_Count;0;Long;0;0;0;\"\"\r\n")}) {  // a repeat is dropped
        SCOPED_TRACE(text);
        ReplaceFileAtomically(file_, text);
        HistoryStore store;
        store.Load(file_);
        ASSERT_TRUE(store.LoadFailure());
        EXPECT_EQ(store.LoadFailure()->Number(), vberr::InvalidFileFormat);
        EXPECT_NE(ToUtf8(store.LoadFailure()->Description()).find(file_.string()), std::string::npos);
        EXPECT_EQ(store.Records().Count(), 0);
        Remember(store, Request(u"Added", u""));
        EXPECT_THROW(store.SaveOrRaise(file_), VbError);
        EXPECT_EQ(ReadFileBytes(file_), text);
    }
}

TEST_F(HistoryStoreTest, MissingFileLeavesTheRecordsAndRememberStillWorks) {
    HistoryStore store;
    Remember(store, Request(u"Count", u""));
    store.Load(folder_ / "missing.INI");
    store.Load(folder_);  // a folder cannot be read as a file
    EXPECT_EQ(store.Records().Count(), 1);
    EXPECT_TRUE(store.Dirty());
}

TEST_F(HistoryStoreTest, EveryKindOfLineEndSeparatesRecords) {
    ReplaceFileAtomically(file_, "\xEF\xBB\xBF" "A;;m_A;;Long;0;0;0;\"a\"\nB;;m_B;;Long;0;0;0;\"b\"\r"
                                 "C;;m_C;;Long;0;0;0;\"c\"\r\n\nD;;m_D;;Long;0;0;0;\"d\"");
    HistoryStore store;
    store.Load(file_);
    ASSERT_EQ(store.Records().Count(), 4);
    EXPECT_EQ(store.Records().ItemOf(u"a"), u"A;;m_A;;Long;0;0;0;\"a\"");  // the byte order mark is no part of it
    Remember(store, Request(u"A", u"again"));
    store.Save(file_);
    EXPECT_EQ(ReadFileBytes(file_), "B;;m_B;;Long;0;0;0;\"b\"\r\nC;;m_C;;Long;0;0;0;\"c\"\r\nD;;m_D;;Long;0;0;0;\"d\"\r\n"
                                    "A;;m_A;;String;0;0;0;\"again\"\r\n");
}

TEST_F(HistoryStoreTest, AFirstNameBeginningWithAByteOrderMarkIsNotWrittenAsOne) {
    // A record named "\xEF\xBB\xBF" (three Windows-1252 letters) first in the file would lose
    // them as a byte order mark when read back; an empty line goes first.
    HistoryStore store;
    Remember(store, Request(u"\u00EF\u00BB\u00BF", u"a"));
    store.Save(file_);
    EXPECT_EQ(ReadFileBytes(file_), "\r\n\xEF\xBB\xBF;;m_\xEF\xBB\xBF;;String;0;0;0;\"a\"\r\n");
}

#ifndef _WIN32  // a FIFO
TEST_F(HistoryStoreTest, AHistoryThatCannotBeReadIsNeverSavedOver) {
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);  // exists, but is no file to read
    HistoryStore store;
    store.Load(file_);
    ASSERT_TRUE(store.LoadFailure());
    Remember(store, Request(u"Count", u""));
    EXPECT_EQ(store.Records().Count(), 1);  // remembering still works in memory
    store.Save(file_);
    EXPECT_TRUE(std::filesystem::is_fifo(file_));
    try {
        store.SaveOrRaise(file_);
        ADD_FAILURE() << "saved over a history that was not read";
    } catch (const VbError& error) {
        EXPECT_NE(ToUtf8(error.Description()).find(file_.string()), std::string::npos) << ToUtf8(error.Description());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(file_));

    HistoryStore fresh;  // a missing file is no failure
    fresh.Load(folder_ / "missing.INI");
    EXPECT_FALSE(fresh.LoadFailure());
}
#endif

TEST_F(HistoryStoreTest, RememberingANameAgainReplacesItAndMovesItLast) {
    HistoryStore store;
    Remember(store, Request(u"Count", u"old"));
    Remember(store, Request(u"Name", u""));
    Remember(store, Request(u"COUNT", u"new"));
    ASSERT_EQ(store.Records().Count(), 2);
    EXPECT_EQ(store.Records().ItemAt(1), u"Name;;m_Name;;String;0;0;0;\"\"");
    EXPECT_EQ(store.Records().ItemAt(2), u"COUNT;;m_COUNT;;String;0;0;0;\"new\"");

    FakeDialogInputs inputs;
    inputs.request.Name = u"count";
    store.Recall(inputs);
    EXPECT_EQ(inputs.request.Description, u"new");
}

TEST_F(HistoryStoreTest, RememberSetsTheDirtyFlagEvenWhenTheRequestCannotBeRead) {
    class Unreadable : public FakeDialogInputs {
        PropertyRequest CurrentRequest() const override { throw VbError(91, u"Object variable not set"); }
    };
    HistoryStore store;
    Remember(store, Request(u"Count", u""));
    Unreadable inputs;
    inputs.request.Name = u"Count";
    store.Remember(inputs);
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.Records().Count(), 0);  // the old record was removed first
}

TEST_F(HistoryStoreTest, DescriptionsOfSeveralLinesAndQuotesSurviveTheFile) {
    HistoryStore store;
    PropertyRequest count = Request(u"Count", u"The \"number\"\r\nof items;\r\n\r\nsee, also: Item");
    count.Arguments = u"ByVal a As String; b";
    count.InitValue = u"\"None\"";
    Remember(store, count);
    Remember(store, Request(u"Name", u"\u20AC \u00E9"));
    store.Save(file_);
    const std::string bytes = ReadFileBytes(file_);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);

    HistoryStore loaded;
    loaded.Load(file_);
    EXPECT_EQ(Records(loaded), Records(store));
    FakeDialogInputs inputs;
    inputs.request.Name = u"Count";
    loaded.Recall(inputs);
    EXPECT_EQ(inputs.request.Arguments, count.Arguments);
    EXPECT_EQ(inputs.request.InitValue, count.InitValue);
    EXPECT_EQ(inputs.request.Description, count.Description);
}

TEST_F(HistoryStoreTest, SaveKeepsTheCurrentFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    HistoryStore store;
    Remember(store, Request(u"Count", u""));
    store.Save(file_);
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_TRUE(std::filesystem::exists(file_));
}

#ifndef _WIN32  // POSIX permission bits
TEST_F(HistoryStoreTest, SaveThatCannotWriteIsSilent) {
    HistoryStore store;
    Remember(store, Request(u"Count", u""));
    ReplaceFileAtomically(file_, "old\r\n");
    EXPECT_NO_THROW(store.Save(file_ / "child.INI"));          // the folder is a file
    EXPECT_NO_THROW(store.Save(folder_ / "no" / "such.INI"));  // the folder is missing
    if (::geteuid() != 0) {  // permission bits do not stop root
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_NO_THROW(store.Save(file_));
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(ReadFileBytes(file_), "old\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::filesystem::path>{file_});
}
#endif

#ifndef _WIN32  // fork and a file size limit
TEST_F(HistoryStoreTest, SaveThatFailsMidwayLeavesThePreviousFileWhole) {
    const std::string previous = "Count;;m_Count;;Long;0;0;0;\"kept\"\r\n";
    ReplaceFileAtomically(file_, previous);
    HistoryStore store;
    for (int i = 0; i < 2000; ++i) {
        const std::string digits = std::to_string(i);
        Remember(store, Request(u"P" + std::u16string(digits.begin(), digits.end()), u"a fairly long description"));
    }

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // the file may grow to 4 KiB only, so the write stops part way
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        store.Save(file_);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFileBytes(file_), previous);
    EXPECT_EQ(FolderEntries(), std::vector<std::filesystem::path>{file_});
}
#endif

TEST(RecallProperty, AssignsTheFieldsInOrderThroughTheSetters) {
    HistoryStore store;
    store.Records().Add(u"Item;ByVal i As Long;m_Items;\"\"\"x\"\"\";Collection;1;1;2;\"Items\fof it\"", u"Item");
    FakeDialogInputs inputs;
    inputs.request.Name = u"ITEM";
    inputs.request.DefaultMember = true;
    store.Recall(inputs);
    EXPECT_EQ(inputs.log, (Strings{"Arguments=ByVal i As Long", "Variable=m_Items", "InitValue=\"x\"",
                                   "DataType=Collection", "Object=1", "Kind=1", "Scope=2",
                                   "Description=Items\r\nof it"}));
    EXPECT_EQ(inputs.request.Name, u"ITEM");  // the name box keeps its text
    EXPECT_TRUE(inputs.request.DefaultMember);
}

TEST(RecallProperty, EmptyMemberVariableBecomesTheProposal) {
    HistoryStore store;
    store.Records().Add(u"Count;;;;Long;0;0;0;\"\"", u"Count");
    FakeDialogInputs inputs;
    inputs.request.Name = u"count";
    store.Recall(inputs);
    EXPECT_EQ(inputs.log[1], "Variable=");
    EXPECT_EQ(inputs.log[2], "Variable=m_count");
    EXPECT_EQ(inputs.request.MemberVariable, u"m_count");
}

TEST(RecallProperty, ObjectStateFollowsTheDataTypeRule) {
    HistoryStore store;
    store.Records().Add(u"Count;;m_Count;;Long;0;0;0;\"\"", u"Count");
    store.Records().Add(u"Tag;;m_Tag;;Variant;2;0;0;\"\"", u"Tag");
    FakeDialogInputs inputs;
    inputs.request.Name = u"Count";
    inputs.request.ObjectState = 1;
    store.Recall(inputs);
    EXPECT_EQ(inputs.request.ObjectState, 0);
    EXPECT_FALSE(inputs.objectEnabled);

    inputs.request.Name = u"Tag";
    store.Recall(inputs);
    EXPECT_EQ(inputs.request.ObjectState, 2);
    EXPECT_TRUE(inputs.objectEnabled);
}

TEST(RecallProperty, BadNumericFieldsSkipOnlyTheirOwnAssignment) {
    const struct {
        const char16_t* record;
        Strings numericLog;
        PropertyKind kind;
    } cases[] = {
        {u"P;;m_P;;String;;;;\"d\"", {}, PropertyKind::WriteOnly},
        {u"P;;m_P;;String;x;1.5; 3 ;\"d\"", {"Scope=3"}, PropertyKind::WriteOnly},
        {u"P;;m_P;;String;7;7;-1;\"d\"", {"Object=7", "Kind=7", "Scope=-1"}, PropertyKind::WriteOnly},
        {u"P;;m_P;;String;99999;1;0;\"d\"", {"Kind=1", "Scope=0"}, PropertyKind::ReadOnly},
    };
    for (const auto& c : cases) {
        HistoryStore store;
        store.Records().Add(c.record, u"P");
        FakeDialogInputs inputs;
        inputs.request.Name = u"P";
        inputs.request.Kind = PropertyKind::WriteOnly;
        inputs.request.Scope = Scope::Private;
        store.Recall(inputs);
        Strings expected = {"Arguments=", "Variable=m_P", "InitValue=", "DataType=String"};
        expected.insert(expected.end(), c.numericLog.begin(), c.numericLog.end());
        expected.push_back("Description=d");
        EXPECT_EQ(inputs.log, expected) << ToUtf8(c.record);
        EXPECT_EQ(inputs.request.Kind, c.kind);
        EXPECT_EQ(inputs.request.Description, u"d");
    }
}

TEST(RecallProperty, ShortRecordsFillTheRestWithEmptyText) {
    HistoryStore store;
    store.Records().Add(u"P;args", u"P");
    FakeDialogInputs inputs;
    inputs.request.Name = u"P";
    store.Recall(inputs);
    EXPECT_EQ(inputs.log, (Strings{"Arguments=args", "Variable=", "Variable=m_P", "InitValue=", "DataType=",
                                   "Description="}));
}

TEST(RecallProperty, AFailingSetterDoesNotStopTheOthers) {
    HistoryStore store;
    store.Records().Add(u"P;a;m_P;1;Long;0;3;1;\"d\"", u"P");
    FakeDialogInputs inputs;
    inputs.request.Name = u"P";
    inputs.failingSetter = u"Arguments";
    store.Recall(inputs);
    EXPECT_EQ(inputs.log.size(), 8u);
    EXPECT_EQ(inputs.request.Description, u"d");
    EXPECT_EQ(inputs.request.Kind, PropertyKind::WriteOnceReadMany);
}

TEST(RecallProperty, UnknownNameChangesNothing) {
    HistoryStore store;
    store.Records().Add(u"P;a;m_P;1;Long;0;3;1;\"d\"", u"P");
    FakeDialogInputs inputs;
    inputs.request.Name = u"Q";
    store.Recall(inputs);
    EXPECT_TRUE(inputs.log.empty());
}

TEST(LoadHistory, LoadsAndSavesTheChosenHistoryFile) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tavrolin-program-" + std::to_string(::getpid()) + ".INI");
    ReplaceFileAtomically(file, "Count;;m_Count;;Long;0;0;0;\"\"\r\n");
    tavrolin::testing::SetEnv("TAVROLIN_HISTORY", file.string().c_str());
    HistoryStore store;
    LoadHistory(store);
    EXPECT_TRUE(store.Records().Contains(u"count"));
    RememberProperty(store, [] {
        FakeDialogInputs inputs;
        inputs.request = Request(u"Name", u"");
        return inputs;
    }());
    EXPECT_TRUE(store.Dirty());
    SaveHistory(store);
    EXPECT_EQ(ReadFileBytes(file), "Count;;m_Count;;Long;0;0;0;\"\"\r\nName;;m_Name;;String;0;0;0;\"\"\r\n");
    FakeDialogInputs recalled;
    recalled.request.Name = u"Count";
    RecallProperty(store, recalled);
    EXPECT_EQ(recalled.request.DataType, u"Long");
    tavrolin::testing::SetEnv("TAVROLIN_HISTORY", nullptr);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace tavrolin

namespace tavrolin {
namespace {

TEST_F(HistoryStoreTest, ASaveKeepsWhatOthersSavedSinceTheLoadAndAppliesItsOwnChangesOnTop) {
    ReplaceFileAtomically(file_, "Count;;m_Count;;Long;0;0;0;\"old\"\r\nKept;;;;Long;0;0;0;\"\"\r\n");
    HistoryStore dialog;  // a long session: loaded early, saved late
    dialog.Load(file_);
    HistoryStore other;
    other.Load(file_);
    Remember(other, Request(u"Other", u"saved while the dialog was open"));
    other.Save(file_);

    Remember(dialog, Request(u"count", u"new"));
    dialog.Save(file_);
    EXPECT_EQ(ReadFileBytes(file_),
              "Kept;;;;Long;0;0;0;\"\"\r\n"
              "Other;;m_Other;;String;0;0;0;\"saved while the dialog was open\"\r\n"
              "count;;m_count;;String;0;0;0;\"new\"\r\n");
    EXPECT_EQ(Records(dialog).size(), 3u);

    // Saved once more without another change in between: nothing is read again or lost.
    Remember(dialog, Request(u"Last", u""));
    dialog.Save(file_);
    HistoryStore reread;
    reread.Load(file_);
    EXPECT_EQ(Records(reread), Records(dialog));
    EXPECT_EQ(FolderEntries(), std::vector<std::filesystem::path>{file_});
}

#ifndef _WIN32  // a FIFO
TEST_F(HistoryStoreTest, AHistoryThatIsNoRegularFileIsEmptyAndNeverWritten) {
    const std::filesystem::path fifo = folder_ / "fifo.INI";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path link = folder_ / "link.INI";
    std::filesystem::create_symlink(fifo, link);
    for (const std::filesystem::path& path : {fifo, link, std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        HistoryStore store;
        store.Load(path);  // neither waits for a writer nor reads for ever
        EXPECT_EQ(store.Records().Count(), 0);
        Remember(store, Request(u"Count", u""));
        if (path != "/dev/zero") store.Save(path);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(FolderEntries().size(), 2u);
}
#endif

}  // namespace
}  // namespace tavrolin
