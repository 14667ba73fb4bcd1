// Saving each change while the file system fails: the change's operation raises the error
// naming the file, the old file stays byte for byte, and the module is back to what it holds.

#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/vbhost/SaveEachChange.h"
#include "base/VbError.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <chrono>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace tavrolin {
namespace {

const std::string kModule =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Class1\"\r\n"
    "Option Explicit\r\n\r\nPublic Sub Work()\r\nEnd Sub\r\n";

class SaveEachChangeFailure : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-saveeach-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directory(root_ / "Project");
        file_ = root_ / "Project" / "Class1.cls";
        std::ofstream(file_, std::ios::binary) << kModule;
        component_ = vbhost::FileComponent::LoadModule(file_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The insert's error, or empty when it succeeded.
    std::string Insert() {
        try {
            component_->CodeModule()->InsertLines(1, u"' changed");
        } catch (const VbError& error) {
            return ToUtf8(error.Description());
        }
        return {};
    }

    std::filesystem::path root_;
    std::filesystem::path file_;
    std::shared_ptr<vbhost::FileComponent> component_;
};

TEST_F(SaveEachChangeFailure, EveryChangeIsOnDiskWhenItsOperationReturns) {
    vbhost::SaveEachChange saver(component_);
    EXPECT_EQ(Insert(), "");
    EXPECT_EQ(ReadFileBytes(file_), component_->Module()->Serialize());
    EXPECT_FALSE(component_->HasUnsavedChanges());
}

TEST_F(SaveEachChangeFailure, AFolderThatVanishedFailsTheChangeNamingTheFile) {
    vbhost::SaveEachChange saver(component_);
    std::filesystem::rename(root_ / "Project", root_ / "Moved");
    const std::string error = Insert();
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    EXPECT_EQ(component_->Module()->Serialize(), kModule);
    EXPECT_FALSE(std::filesystem::exists(root_ / "Project"));
    EXPECT_EQ(ReadFileBytes(root_ / "Moved" / "Class1.cls"), kModule);
}

TEST_F(SaveEachChangeFailure, AFileSizeLimitMidwayLeavesTheOldFile) {
    vbhost::SaveEachChange saver(component_);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{40, old.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string error = Insert();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(file_), kModule);
    EXPECT_EQ(component_->Module()->Serialize(), kModule);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ / "Project"), {}), 1);
    // Once the disk takes it again, the change is saved.
    EXPECT_EQ(Insert(), "");
    EXPECT_NE(ReadFileBytes(file_), kModule);
}

TEST_F(SaveEachChangeFailure, AFileChangedByAnotherProgramIsNotOverwrittenButReadAgain) {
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
        vbhost::SaveEachChange saver(component_);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a later clock tick
        if (editor.inPlace) std::ofstream(file_, std::ios::binary) << editor.text;
        else ReplaceFileAtomically(file_, editor.text);
        EXPECT_TRUE(component_->ChangedOnDisk());

        try {
            component_->CodeModule()->InsertLines(1, u"' mine");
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

        EXPECT_EQ(Insert(), "");  // tried again: made on the other program's version
        const std::string saved = ReadFileBytes(file_);
        EXPECT_EQ(saved, component_->Module()->Serialize());
        EXPECT_NE(saved.find("' changed\r\n"), std::string::npos);
        EXPECT_NE(saved.find(editor.inPlace ? "Edit()" : "' by the editor"), std::string::npos);
    }
}

}  // namespace
}  // namespace tavrolin
