// The ide command's saving of the module while the file system fails: the old file stays byte
// for byte and the failure is told once in a critical message box that names the file.

#include "app/ModuleAutoSave.h"
#include "platform/forms/WindowSystem.h"
#include "base/Utf8.h"
#include "platform/vbhost/FileComponent.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace tavrolin {
namespace {

// Longer than 40 bytes, which the size limit test relies on to break the save partway.
const std::string kModule =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Class1\"\r\n"
    "Option Explicit\r\n\r\nPublic Sub Work()\r\nEnd Sub\r\n";

// Stands in for the real windows so that no test waits for a user. Message boxes are recorded with
// prompt and style and answered with OK at once, and the form calls do nothing.
class RecordingWindows : public forms::WindowSystem {
public:
    void ShowForm(forms::Form&, bool) override {}
    void UnloadForm(forms::Form&) override {}
    void BringToFront(forms::Form&) override {}
    std::int32_t MsgBox(const std::u16string& prompt, std::int32_t style, const std::u16string&) override {
        boxes.emplace_back(ToUtf8(prompt), style);
        return forms::vbOK;
    }
    std::vector<std::pair<std::string, std::int32_t>> boxes;
};

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The module lies in a Project folder below root_, so a test can move that folder away and
// TearDown still removes everything.
class ModuleAutoSaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-autosave-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directory(root_ / "Project");
        file_ = root_ / "Project" / "Class1.cls";
        std::ofstream(file_, std::ios::binary) << kModule;
        component_ = vbhost::FileComponent::LoadModule(file_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // One key press, as the user's next input, then the events it leads to.
    static void NextInput() {
        // sendEvent delivers the key at once through the application object, so event filters
        // installed there see it even though the target ignores it. processEvents then runs
        // whatever that queued.
        QObject target;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &key);
        QCoreApplication::processEvents();
    }

    std::filesystem::path root_;
    std::filesystem::path file_;
    std::shared_ptr<vbhost::FileComponent> component_;
    RecordingWindows windows_;
};

TEST_F(ModuleAutoSaveFailure, AFolderThatVanishedIsToldOnceNamingTheFile) {
    // QCoreApplication keeps references to argc and argv, so both are declared before it and
    // outlive it. The saver comes after the application and is therefore destroyed first.
    int argc = 1;
    char name[] = "tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ModuleAutoSave saver(component_, windows_);
    component_->CodeModule()->InsertLines(1, u"' changed");
    // The component still holds the old path, which now leads into a folder that does not exist.
    std::filesystem::rename(root_ / "Project", root_ / "Moved");
    NextInput();
    NextInput();  // the same unsaved change: not told twice
    ASSERT_EQ(windows_.boxes.size(), 1u);
    EXPECT_NE(windows_.boxes[0].first.find(file_.string()), std::string::npos) << windows_.boxes[0].first;
    EXPECT_EQ(windows_.boxes[0].second, forms::vbCritical);
    // The save must not create the missing folder again, and the moved file must stay unchanged.
    EXPECT_FALSE(std::filesystem::exists(root_ / "Project"));
    EXPECT_EQ(Read(root_ / "Moved" / "Class1.cls"), kModule);
}

TEST_F(ModuleAutoSaveFailure, AFileSizeLimitMidwayLeavesTheOldFile) {
    int argc = 1;
    char name[] = "tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ModuleAutoSave saver(component_, windows_);
    component_->CodeModule()->InsertLines(1, u"' changed");

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the saver can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without privileges.
    const rlimit limit{40, old.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    NextInput();
    // Kept in a variable so that the limit and the signal handler are restored before any check
    // can write output or leave the test.
    const bool flushed = saver.Flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(flushed);
    // The key press and the explicit flush both fall under the limit, yet the failure is told
    // once.
    ASSERT_EQ(windows_.boxes.size(), 1u);
    EXPECT_NE(windows_.boxes[0].first.find(file_.string()), std::string::npos) << windows_.boxes[0].first;
    EXPECT_EQ(Read(file_), kModule);
    // One entry means only Class1.cls is there, with no partly written temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ / "Project"), {}), 1);
    // Once the disk takes it again, the change is saved.
    EXPECT_TRUE(saver.Flush());
    EXPECT_NE(Read(file_), kModule);
}

}  // namespace
}  // namespace tavrolin
