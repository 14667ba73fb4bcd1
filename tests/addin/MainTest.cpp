#include "addin/Addin.h"

#include "../testing/RecordingClipboard.h"
#include "../testing/ScopedEnvFolder.h"
#include "addin/Connect.h"
#include "history/HistoryStore.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/os/Files.h"
#include "platform/os/StartMode.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

class MainTest : public ::testing::Test {
protected:
    std::shared_ptr<AddinModule> Module(ProgramStart start) {
        return std::make_shared<AddinModule>(windows_, clipboard_, std::move(start));
    }
    void WriteHistory(const std::string& bytes) { ReplaceFileAtomically(history_.Path(), bytes); }
    std::string AddInList() const { return ReadFileBytes(config_.Folder() / "vbaddin.ini"); }

    testing::ScopedConfigHome config_;
    testing::ScopedHistoryFile history_;
    forms::HeadlessWindowSystem windows_;
    testing::RecordingClipboard clipboard_;
};

TEST_F(MainTest, OnItsOwnRegistersShowsCopyOnlyModallyAndSavesRememberedProperties) {
    WriteHistory("Total;;m_Total;;Long;0;0;0;\r\n");
    bool ranModal = false;
    windows_.WhileModal = [&](forms::Form& form) {
        ranModal = true;
        EXPECT_TRUE(form.Modal());
        EXPECT_FALSE(form.Get<forms::CommandButton>(u"cmdInsert").Visible());
        EXPECT_FALSE(form.Get<forms::CheckBox>(u"chkDefault").Visible());
        EXPECT_EQ(form.DefaultButton(), &form.Get<forms::CommandButton>(u"cmdCopy"));
        EXPECT_EQ(form.Get<forms::ComboBox>(u"cboName").ListCount(), 1);  // the history was loaded
        form.Get<forms::ComboBox>(u"cboName").UserSetText(u"Count");
        auto& copy = form.Get<forms::CommandButton>(u"cmdCopy");
        copy.UserMouseDown(forms::vbLeftButton, forms::vbShiftMask);
        copy.UserClick();
        EXPECT_FALSE(form.Loaded());
    };
    Main(Module({vbSModeStandalone, u"1"}));

    EXPECT_TRUE(ranModal);
    EXPECT_TRUE(windows_.MessageBoxes().empty());
    EXPECT_NE(clipboard_.Text.find(u"Property Get Count"), std::u16string::npos);
    EXPECT_EQ(AddInList(), "[Add-Ins32]\r\nTavrolin.Connect=1\r\n");
    const std::string saved = ReadFileBytes(history_.Path());
    EXPECT_TRUE(saved.starts_with("Total;;m_Total;;Long;0;0;0;\r\nCount;;m_Count;;String;0;0;0;")) << saved;
}

TEST_F(MainTest, OnItsOwnWithNothingRememberedLeavesTheHistoryFileAlone) {
    windows_.WhileModal = [](forms::Form& form) { form.Get<forms::CommandButton>(u"cmdCancel").UserClick(); };
    Main(Module({vbSModeStandalone, u"yes"}));
    EXPECT_FALSE(std::filesystem::exists(history_.Path()));
    EXPECT_EQ(AddInList(), "[Add-Ins32]\r\nTavrolin.Connect=0\r\n");
}

TEST_F(MainTest, OnItsOwnRememberedPropertiesThatCannotBeSavedAreToldNamingTheFile) {
    WriteHistory("# Notes\r\n\r\nNot a history.\r\n");
    windows_.WhileModal = [](forms::Form& form) {
        form.Get<forms::ComboBox>(u"cboName").UserSetText(u"Count");
        auto& copy = form.Get<forms::CommandButton>(u"cmdCopy");
        copy.UserMouseDown(forms::vbLeftButton, forms::vbShiftMask);
        copy.UserClick();
    };
    Main(Module({vbSModeStandalone, u"1"}));
    ASSERT_EQ(windows_.MessageBoxes().size(), 1u);
    const auto& box = windows_.MessageBoxes().front();
    EXPECT_EQ(box.Style, forms::vbCritical);
    EXPECT_NE(box.Prompt.find(u"not saved"), std::u16string::npos);
    EXPECT_NE(box.Prompt.find(history_.Path().u16string()), std::u16string::npos);
    EXPECT_EQ(ReadFileBytes(history_.Path()), "# Notes\r\n\r\nNot a history.\r\n");
}

TEST_F(MainTest, AsAComponentTheFirstObjectOnlyLoadsTheHistory) {
    WriteHistory("Total;;m_Total;;Long;0;0;0;\r\n");
    const auto module = Module({vbSModeAutomation, u"1"});
    const AddInFactory create = ConnectFactory(module);
    const auto first = create();
    EXPECT_NE(std::dynamic_pointer_cast<Connect>(first), nullptr);
    EXPECT_EQ(module->Remembered().Records().Count(), 1);

    WriteHistory("Total;;m_Total;;Long;0;0;0;\r\nOther;;m_Other;;Long;0;0;0;\r\n");
    const auto second = create();
    EXPECT_NE(second, first);
    EXPECT_EQ(module->Remembered().Records().Count(), 1);  // Main ran once
    EXPECT_TRUE(windows_.ShownForms().empty());
    EXPECT_FALSE(std::filesystem::exists(config_.Folder() / "vbaddin.ini"));
}

}  // namespace
}  // namespace tavrolin
