#include "DialogFixture.h"

#include "dialog/frmTavrolinLayout.h"

namespace tavrolin {
namespace {

TEST_F(DialogTest, OnItsOwnOffersCopyOnlyAndTheFixedTypes) {
    history.Records().Add(u"Total;;m_Total;;Long;0;0;0;\"\"", u"Total");
    history.Records().Add(u"address;;m_Address;;String;0;0;0;\"\"", u"address");
    Show(nullptr);
    EXPECT_FALSE(cmd(u"cmdInsert").Visible());
    EXPECT_FALSE(chk(u"chkDefault").Visible());
    EXPECT_EQ(dialog.Window().DefaultButton(), &cmd(u"cmdCopy"));
    EXPECT_EQ(cmd(u"cmdCancel").Caption(), u"Cancel");
    EXPECT_EQ(cboName().Items(), (std::vector<std::u16string>{u"address", u"Total"}));
    EXPECT_EQ(cboDataType().Items(),
              (std::vector<std::u16string>{u"Boolean", u"Byte", u"Collection", u"Control", u"Currency", u"Date",
                                           u"Double", u"Form", u"Integer", u"Long", u"Object", u"Single", u"String",
                                           u"Variant"}));
    // The starting inputs, with the rule applied to String.
    EXPECT_EQ(cboName().Text(), u"");
    EXPECT_EQ(txt(u"txtVariable").Text(), u"m_");
    EXPECT_EQ(cboDataType().Text(), u"String");
    EXPECT_EQ(chk(u"chkObject").Value(), forms::vbUnchecked);
    EXPECT_FALSE(chk(u"chkObject").Enabled());
    EXPECT_TRUE(opt(u"optType", 0).Value());
    EXPECT_TRUE(opt(u"optScope", 0).Value());
    EXPECT_TRUE(dialog.AutoVariable());
    EXPECT_EQ(dialog.Window().ActiveControl(), &cboName());
}

TEST_F(ShopProjectTest, TheSelectedComponentDecidesWhereInsertMayWrite) {
    struct Case {
        std::u16string component;  // empty: nothing selected
        bool target;
        bool insertEnabled;
        bool defaultEnabled;
    };
    const std::vector<Case> cases{
        {u"Customer", true, true, true},     {u"frmMain", true, true, false},      {u"mdiShop", true, true, false},
        {u"Main", false, false, false},      {u"Shop.res", false, false, false},   {u"readme.txt", false, false, false},
        {u"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component.begin(), c.component.end()));
        if (c.component.empty()) {
            host.Vbe()->SetSelected(nullptr);
        } else {
            host.SelectComponent(c.component);
        }
        Show(host.Vbe());
        EXPECT_EQ(dialog.TargetComponent() != nullptr, c.target);
        EXPECT_TRUE(cmd(u"cmdInsert").Visible());
        EXPECT_EQ(cmd(u"cmdInsert").Enabled(), c.insertEnabled);
        EXPECT_EQ(chk(u"chkDefault").Enabled(), c.defaultEnabled);
        EXPECT_EQ(dialog.Window().DefaultButton(), c.insertEnabled ? &cmd(u"cmdInsert") : &cmd(u"cmdCopy"));
        dialog.Window().Unload();
    }
}

TEST_F(ShopProjectTest, ProjectClassesJoinTheObjectTypesOnce) {
    Show(host.Vbe());
    // The class named "form" is the built-in Form already.
    EXPECT_EQ(dialog.ObjectTypes(),
              (std::vector<std::u16string>{u"Collection", u"Form", u"Control", u"Object", u"Customer", u"Orders"}));
    EXPECT_EQ(cboDataType().ListCount(), 16);
    // A second load rebuilds the lists rather than adding to them.
    dialog.Window().Unload();
    host.Vbe()->SetProject(nullptr);
    Show(host.Vbe());
    EXPECT_EQ(dialog.ObjectTypes(), (std::vector<std::u16string>{u"Collection", u"Form", u"Control", u"Object"}));
    EXPECT_EQ(cboDataType().ListCount(), 14);
}

// Classes of one name, whatever its letter case, and a class named as a built-in type join the
// object types once, as the first of them; the project's lines name them, so no file is read.
TEST_F(DialogTest, ProjectClassesOfOneNameJoinOnce) {
    vbhost::Host host;
    host.Open(std::filesystem::path(TAVROLIN_TEST_DATA) / "repeated" / "Repeated.vbp");
    Show(host.Vbe());
    EXPECT_EQ(dialog.ObjectTypes(),
              (std::vector<std::u16string>{u"Collection", u"Form", u"Control", u"Object", u"CBook", u"CNote"}));
    EXPECT_EQ(cboDataType().ListCount(), 16);
    cboDataType().UserSetText(u"cnote");
    EXPECT_EQ(chk(u"chkObject").Value(), forms::vbChecked);
}

// An IDE that fails every question.
class BrokenIde : public ProjectIde {
public:
    std::shared_ptr<vbide::VBProject> ActiveVBProject() override { throw StandardError(vberr::AutomationError); }
    std::shared_ptr<vbide::VBComponent> SelectedVBComponent() override { throw StandardError(vberr::AutomationError); }
};

TEST_F(DialogTest, AnIdeThatFailsLeavesNoTargetAndTheLoadCompletes) {
    Show(std::make_shared<BrokenIde>());
    EXPECT_TRUE(dialog.Window().Loaded());
    EXPECT_EQ(dialog.TargetComponent(), nullptr);
    EXPECT_FALSE(cmd(u"cmdInsert").Enabled());
    EXPECT_EQ(cboDataType().ListCount(), 14);
}

TEST(DialogLayout, MatchesTheWindowAsDesigned) {
    const forms::FormDesign& layout = frmTavrolinLayout();
    EXPECT_EQ(layout.Caption, u"Add New Property Procedure");
    EXPECT_EQ(layout.ClientWidth, 6705);
    EXPECT_EQ(layout.ClientHeight, 6000);
    ASSERT_EQ(layout.Controls.size(), 28U);
    // Tab indices 0..27, each once.
    std::vector<int> tabs;
    for (const auto& control : layout.Controls) tabs.push_back(control.TabIndex);
    std::ranges::sort(tabs);
    for (int i = 0; i < 28; ++i) EXPECT_EQ(tabs[static_cast<std::size_t>(i)], i);

    forms::HeadlessWindowSystem windows;
    forms::Form form(windows, layout);
    const auto& chkDefault = form.Get<forms::CheckBox>(u"chkDefault");
    EXPECT_EQ(chkDefault.Rect().Right() - layout.ClientWidth, 30);
    EXPECT_EQ(form.Get<forms::OptionButton>(u"optScope", 3).Container(), &form.Get<forms::Frame>(u"Frame2"));
    EXPECT_TRUE(form.Get<forms::TextBox>(u"txtDescription").MultiLine());
    EXPECT_TRUE(form.Get<forms::ComboBox>(u"cboName").Sorted());
}

TEST_F(DialogTest, AccessKeysAndTabOrderFollowTheLayout) {
    Show(nullptr);
    forms::Form& form = dialog.Window();
    const std::vector<std::pair<char16_t, std::u16string>> keys{{u'N', u"cboName"},      {u'A', u"txtArguments"},
                                                                {u'M', u"txtVariable"},  {u'V', u"txtInitValue"},
                                                                {u'T', u"cboDataType"},  {u'E', u"txtDescription"}};
    for (const auto& [key, name] : keys) {
        EXPECT_TRUE(form.UserAccessKey(key));
        EXPECT_EQ(form.ActiveControl(), form.FindControl(name)) << static_cast<char>(key);
    }
    EXPECT_EQ(form.NextTabStop(&cmd(u"cmdCancel")), &chk(u"chkKeepOpen"));
    opt(u"optScope", 3).UserClick();
    EXPECT_EQ(form.NextTabStop(&cmd(u"cmdCancel")), &opt(u"optScope", 3));
}

}  // namespace
}  // namespace tavrolin
