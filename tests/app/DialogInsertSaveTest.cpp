// An Insert that is saved at once (the dialog command) is one save of the module file, and fails
// as a whole when the file cannot be written: the error report, the dialog stays with its
// inputs, nothing is remembered, the file and the module in memory are as before, and trying
// again inserts once — exactly what `generate --insert` writes.

#include "app/GenerateRun.h"
#include "dialog/DialogFixture.h"

#include "platform/os/Files.h"
#include "platform/vbhost/SaveAtOnce.h"

#include <csignal>
#include <functional>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace tavrolin {
namespace {

enum class Fault { FolderGone, FileSizeLimit };

class DialogInsertSaveTest : public DialogTest {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-dialogsave-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::copy(std::filesystem::path(TAVROLIN_TEST_DATA) / "dialog", root_ / "Shop");
        std::filesystem::copy(std::filesystem::path(TAVROLIN_TEST_DATA) / "dialog", root_ / "Fresh");
        host.Open(root_ / "Shop" / "Shop.vbp");
        host.SelectComponent(u"Orders");
        orders = host.SelectedComponent();
        before = ReadFileBytes(orders->Path());
        orders->CodeModule()->CodePane()->SetSelection(1, 1, 1, 1);
        Show(host.Vbe());
        // As the dialog command keeps an Insert.
        dialog.SaveInsert = [](const std::shared_ptr<vbide::VBComponent>& component,
                               const std::function<void()>& insert) { vbhost::SaveAtOnce(component, insert); };
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void FailThenRetry(Fault fault, bool keepOpen);

    void ShiftInsert() {
        cmd(u"cmdInsert").UserMouseDown(forms::vbLeftButton, forms::vbShiftMask);
        cmd(u"cmdInsert").UserClick();
    }

    // What `generate --insert` writes for the same request into an untouched copy.
    std::string Generated() {
        const std::filesystem::path fresh = root_ / "Fresh";
        const auto result = testing::Generate({"--project", (fresh / "Shop.vbp").string(), "--component", "Orders",
                                               "--line", "1", "--name", "Count", "--type", "Long", "--init", "0"});
        EXPECT_EQ(result.Status, 0) << result.Err;
        return ReadFileBytes(fresh / "Orders.cls");
    }

    std::filesystem::path root_;
    vbhost::Host host;
    std::shared_ptr<vbhost::FileComponent> orders;
    std::string before;
};

void DialogInsertSaveTest::FailThenRetry(Fault fault, bool keepOpen) {
    if (keepOpen) chk(u"chkKeepOpen").UserClick();
    TypeCount();
    std::filesystem::path file = orders->Path();
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (fault == Fault::FolderGone) {
        // The folder goes away under the open project: no write can succeed.
        std::filesystem::rename(root_ / "Shop", root_ / "Gone");
        file = root_ / "Gone" / "Orders.cls";
    } else {
        // Room for the declaration and the initialisation statement, not for the procedures:
        // saving change by change would have left the first two in the file.
        const rlimit limit{before.size() + 40, old.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ShiftInsert();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(windows.MessageBoxes().size(), 1u);
    const auto& box = windows.MessageBoxes().front();
    EXPECT_EQ(box.Style, forms::vbCritical);
    EXPECT_NE(box.Prompt.find(u"Orders.cls"), std::u16string::npos);
    EXPECT_NE(box.Prompt.find(u"\r\r[ErrorCode = "), std::u16string::npos);
    EXPECT_TRUE(dialog.Window().Loaded());
    EXPECT_EQ(cboName().Text(), u"Count");  // the inputs stay
    EXPECT_EQ(txt(u"txtInitValue").Text(), u"0");
    EXPECT_EQ(history.Records().Count(), 0);
    EXPECT_EQ(ReadFileBytes(file), before);
    EXPECT_EQ(orders->Module()->Serialize(), before);  // what the file holds
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 7);  // nothing left over
    std::int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
    orders->CodeModule()->CodePane()->GetSelection(line, column, endLine, endColumn);
    EXPECT_EQ(line, 1);

    // Once the file can be written, the same Insert goes in once.
    if (fault == Fault::FolderGone) std::filesystem::rename(root_ / "Gone", root_ / "Shop");
    windows.ClearMessageBoxes();
    ShiftInsert();
    EXPECT_TRUE(windows.MessageBoxes().empty());
    EXPECT_TRUE(history.Records().Contains(u"Count"));
    const std::string after = ReadFileBytes(orders->Path());
    EXPECT_EQ(after, orders->Module()->Serialize());
    EXPECT_EQ(after, Generated());
}

TEST_F(DialogInsertSaveTest, AFolderGoneUnderTheProjectIsAFailedInsertThatCanBeTriedAgain) {
    FailThenRetry(Fault::FolderGone, false);
}

TEST_F(DialogInsertSaveTest, AFileSizeLimitMidwayLeavesTheFileAsItWasWithKeepOpenToo) {
    FailThenRetry(Fault::FileSizeLimit, true);
}

}  // namespace
}  // namespace tavrolin
