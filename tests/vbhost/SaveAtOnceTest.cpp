// An edit saved at once while the file system fails: the edit raises the error naming the file,
// the old file stays byte for byte, and the module is back to what it holds.

#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/vbhost/SaveAtOnce.h"
#include "base/VbError.h"
#include "base/Utf8.h"
#include "testing/PortableEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <chrono>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace tavrolin {
namespace {

const std::string kModule =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Class1\"\r\n"
    "Option Explicit\r\n\r\nPublic Sub Work()\r\nEnd Sub\r\n";

// An edit of several changes, as Insert makes: a line at the top, a procedure, its attribute,
// the caret.
void MakeChanges(vbide::CodeModule& module) {
    module.InsertLines(1, u"' changed");
    module.InsertLines(module.CountOfLines() + 1, u"Public Sub More()\r\nEnd Sub");
    module.Members()->Item(u"More")->SetDescription(u"more");
    module.CodePane()->SetSelection(5, 1, 5, 1);
}

// The module after the edit, made in memory without any file.
std::string Edited(const std::string& bytes) {
    const auto component = vbhost::FileComponent::FromBytes("Class1.cls", bytes);
    MakeChanges(*component->CodeModule());
    return component->Module()->Serialize();
}

class SaveAtOnceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testing::MakeTemporaryFolder("tavrolin-saveatonce-");
        std::filesystem::create_directory(root_ / "Project");
        file_ = root_ / "Project" / "Class1.cls";
        std::ofstream(file_, std::ios::binary) << kModule;
        component_ = vbhost::FileComponent::LoadModule(file_);
        component_->CodeModule()->CodePane()->SetSelection(2, 1, 2, 1);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The edit saved at once: its error, or empty when it succeeded.
    std::string Edit(const std::function<void()>& changes) {
        try {
            vbhost::SaveAtOnce(*component_, changes);
        } catch (const VbError& error) {
            return ToUtf8(error.Description());
        }
        return {};
    }
    std::string Edit() {
        return Edit([&] { MakeChanges(*component_->CodeModule()); });
    }

    // The module and its caret are as before the edit.
    void ExpectAsBefore(const std::string& bytes) {
        EXPECT_EQ(component_->Module()->Serialize(), bytes);
        EXPECT_FALSE(component_->HasUnsavedChanges());
        std::int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
        component_->CodeModule()->CodePane()->GetSelection(line, column, endLine, endColumn);
        EXPECT_EQ(line, 2);
    }

    // The edit failed with `error` naming the file and left everything as before; once the disk
    // takes it again, the edit is saved, made once.
    void ExpectFailedAndRetriedOnce(const std::string& error) {
        EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
        EXPECT_EQ(ReadFileBytes(file_), kModule);
        ExpectAsBefore(kModule);
        EXPECT_EQ(FilesInProject(), 1u);
        EXPECT_EQ(Edit(), "");
        EXPECT_EQ(ReadFileBytes(file_), Edited(kModule));
    }

    std::size_t FilesInProject() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(root_ / "Project"), {}));
    }

    std::filesystem::path root_;
    std::filesystem::path file_;
    std::shared_ptr<vbhost::FileComponent> component_;
};

TEST_F(SaveAtOnceTest, TheWholeEditIsOnDiskWhenItReturns) {
    EXPECT_EQ(Edit(), "");
    EXPECT_EQ(ReadFileBytes(file_), Edited(kModule));
    EXPECT_EQ(component_->Module()->Serialize(), Edited(kModule));
    EXPECT_FALSE(component_->HasUnsavedChanges());
}

TEST_F(SaveAtOnceTest, AFolderThatVanishedFailsTheEditNamingTheFile) {
    std::filesystem::rename(root_ / "Project", root_ / "Moved");
    const std::string error = Edit();
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    ExpectAsBefore(kModule);
    EXPECT_FALSE(std::filesystem::exists(root_ / "Project"));
    EXPECT_EQ(ReadFileBytes(root_ / "Moved" / "Class1.cls"), kModule);
}

#ifdef _WIN32
// A file another program holds open without sharing its deletion cannot be replaced (Windows has
// no file size limit to stop the write midway): the edit fails naming the file, the old file
// stays, and once the file is let go a retry makes the edit once.
TEST_F(SaveAtOnceTest, AFileHeldOpenLeavesTheOldFileAndARetryEditsOnce) {
    const HANDLE held = ::CreateFileW(file_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string error = Edit();
    ::CloseHandle(held);

    ExpectFailedAndRetriedOnce(error);
}
#else
// The limit lets the file grow by the first change's bytes but not by the whole edit's: saving
// change by change would have left the first one in the file.
TEST_F(SaveAtOnceTest, AFileSizeLimitMidwayLeavesTheOldFileAndARetryEditsOnce) {
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kModule.size() + std::string("' changed\r\n").size() + 4, old.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string error = Edit();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ExpectFailedAndRetriedOnce(error);
}
#endif

TEST_F(SaveAtOnceTest, AnEditThatFailsMidwayIsUndoneAndWritesNothing) {
    const auto stamp = std::filesystem::last_write_time(file_);
    const std::string error = Edit([&] {
        component_->CodeModule()->InsertLines(1, u"' changed");
        component_->CodeModule()->Members()->Item(u"Missing");  // error 9
    });
    EXPECT_NE(error, "");
    ExpectAsBefore(kModule);
    EXPECT_EQ(std::filesystem::last_write_time(file_), stamp);
    // Nor does an edit that changes nothing.
    EXPECT_EQ(Edit([] {}), "");
    EXPECT_EQ(std::filesystem::last_write_time(file_), stamp);
}

TEST_F(SaveAtOnceTest, AFileChangedByAnotherProgramIsNotOverwrittenButReadAgain) {
    // An editor saves the file while the dialog is open: by rename with another size, or
    // rewritten in place with the same size (same inode, only the times differ).
    struct Editor {
        const char* name;
        std::string text;
        bool inPlace;
    };
    const Editor editors[] = {
        {"replaced by rename", kModule + "' by the editor\r\n", false},
        {"rewritten in place", std::string(kModule).replace(kModule.find("Work"), 4, "Edit"), true},
    };
    for (const Editor& editor : editors) {
        SCOPED_TRACE(editor.name);
        std::ofstream(file_, std::ios::binary) << kModule;
        component_->Reload();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a later clock tick
        if (editor.inPlace) std::ofstream(file_, std::ios::binary) << editor.text;
        else ReplaceFileAtomically(file_, editor.text);
        EXPECT_TRUE(component_->ChangedOnDisk());

        try {
            vbhost::SaveAtOnce(*component_, [&] { component_->CodeModule()->InsertLines(1, u"' mine"); });
            ADD_FAILURE() << "the file was overwritten";
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number(), vberr::FileChangedOnDisk);
            const std::string text = ToUtf8(error.Description());
            EXPECT_NE(text.find(file_.string()), std::string::npos) << text;
            EXPECT_NE(text.find("read again"), std::string::npos) << text;
        }
        EXPECT_EQ(ReadFileBytes(file_), editor.text);
        EXPECT_EQ(component_->Module()->Serialize(), editor.text);
        EXPECT_FALSE(component_->ChangedOnDisk());

        EXPECT_EQ(Edit(), "");  // tried again: made on the other program's version
        EXPECT_EQ(ReadFileBytes(file_), Edited(editor.text));
    }
}

}  // namespace
}  // namespace tavrolin
