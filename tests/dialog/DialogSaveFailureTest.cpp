// An Insert that is saved at once (the dialog command) fails as a whole when the file cannot be
// written: the error report, the dialog stays with its inputs, nothing is remembered, and the
// module in memory is what the file holds, so that trying again inserts once.

#include "DialogFixture.h"

#include "platform/os/Files.h"
#include "platform/vbhost/SaveEachChange.h"

#include <unistd.h>

namespace tavrolin {
namespace {

class DialogSaveFailureTest : public DialogTest {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("tavrolin-savefail-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        std::filesystem::copy(std::filesystem::path(TAVROLIN_TEST_DATA) / "dialog", root_ / "Shop");
        host.Open(root_ / "Shop" / "Shop.vbp");
        host.SelectComponent(u"Orders");
        orders = host.SelectedComponent();
        before = ReadFileBytes(orders->Path());
        orders->CodeModule()->CodePane()->SetSelection(1, 1, 1, 1);
        Show(host.Vbe());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void FailThenRetry(bool keepOpen);

    void ShiftInsert() {
        cmd(u"cmdInsert").UserMouseDown(forms::vbLeftButton, forms::vbShiftMask);
        cmd(u"cmdInsert").UserClick();
    }

    std::filesystem::path root_;
    vbhost::Host host;
    std::shared_ptr<vbhost::FileComponent> orders;
    std::string before;
};

void DialogSaveFailureTest::FailThenRetry(bool keepOpen) {
    vbhost::SaveEachChange saver(orders);
    if (keepOpen) chk(u"chkKeepOpen").UserClick();
    TypeCount();
    // The folder goes away under the open project: no write can succeed.
    std::filesystem::rename(root_ / "Shop", root_ / "Gone");
    ShiftInsert();
    ASSERT_EQ(windows.MessageBoxes().size(), 1u);
    const auto& box = windows.MessageBoxes().front();
    EXPECT_EQ(box.Style, forms::vbCritical);
    EXPECT_NE(box.Prompt.find(u"Orders.cls"), std::u16string::npos);
    EXPECT_NE(box.Prompt.find(u"\r\r[ErrorCode = "), std::u16string::npos);
    EXPECT_TRUE(dialog.Window().Loaded());
    EXPECT_EQ(cboName().Text(), u"Count");  // the inputs stay
    EXPECT_EQ(txt(u"txtInitValue").Text(), u"0");
    EXPECT_EQ(history.Records().Count(), 0);
    EXPECT_EQ(orders->Module()->Serialize(), before);  // what the file holds
    EXPECT_EQ(ReadFileBytes(root_ / "Gone" / "Orders.cls"), before);
    std::int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
    orders->CodeModule()->CodePane()->GetSelection(line, column, endLine, endColumn);
    EXPECT_EQ(line, 1);

    // Once the file can be written, the same Insert goes in once.
    std::filesystem::rename(root_ / "Gone", root_ / "Shop");
    windows.ClearMessageBoxes();
    ShiftInsert();
    EXPECT_TRUE(windows.MessageBoxes().empty());
    EXPECT_TRUE(history.Records().Contains(u"Count"));
    const std::string after = ReadFileBytes(orders->Path());
    EXPECT_EQ(after, orders->Module()->Serialize());
    const auto first = after.find("Property Get Count() As Long");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(after.find("Property Get Count() As Long", first + 1), std::string::npos);
    EXPECT_EQ(after.find("m_Count = 0"), after.rfind("m_Count = 0"));
}

TEST_F(DialogSaveFailureTest, AnUnwritableFileIsAFailedInsertThatCanBeTriedAgain) { FailThenRetry(false); }

TEST_F(DialogSaveFailureTest, WithKeepOpenToo) { FailThenRetry(true); }

}  // namespace
}  // namespace tavrolin
