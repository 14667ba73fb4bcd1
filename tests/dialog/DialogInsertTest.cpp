/*
 * Inserts properties into the modules of the Shop project and checks the resulting code,
 * attributes, caret, messages and remembered names. ShowFor selects a component and loads the
 * dialog, the test fills in the fields and presses Insert or Enter, and the lines are then read
 * back from the same component. The expected results also depend on the code that the test data
 * already holds. Tests that insert twice tick keep open first, since the dialog otherwise closes
 * after the first success.
 */
#include "DialogFixture.h"

namespace tavrolin {
namespace {

using Box = forms::HeadlessWindowSystem::MessageBoxRecord;

TEST_F(ShopProjectTest, InsertWritesDeclarationInitialisationAndProceduresIntoTheClass) {
    auto customer = ShowFor(u"Customer", 1);
    // The 14 fixed types plus these two classes give 16.
    EXPECT_EQ(cboDataType().ListCount(), 16);  // Customer and Orders are object types
    TypeCount();
    txt(u"txtDescription").UserSetText(u"Number of items");
    chk(u"chkDefault").UserClick();
    cmd(u"cmdInsert").UserMouseDown(forms::vbLeftButton, 0);
    cmd(u"cmdInsert").UserClick();
    EXPECT_TRUE(windows.MessageBoxes().empty());
    EXPECT_FALSE(dialog.Window().Loaded());
    EXPECT_EQ(owner.Hides, 1);
    // The new declaration goes below m_Name, the last existing one, and the procedures follow the
    // declarations. Generated bodies are indented with a tab, while Save keeps the four spaces it
    // has in the test data.
    EXPECT_EQ(CodeLines(*customer), (std::vector<std::u16string>{
                                        u"Option Explicit",
                                        u"",
                                        u"Private m_Name As String",
                                        u"' member variable for Count property",
                                        u"Private m_Count As Long",
                                        u"",
                                        u"' Number of items",
                                        u"",
                                        u"Property Get Count() As Long",
                                        u"\tCount = m_Count",
                                        u"End Property",
                                        u"",
                                        u"Property Let Count(ByVal newValue As Long)",
                                        u"\tm_Count = newValue",
                                        u"End Property",
                                        u"",
                                        u"",
                                        u"Private Sub Class_Initialize()",
                                        u"\tm_Count = 0",
                                        u"End Sub",
                                        u"",
                                        u"",
                                        u"Public Sub Save()",
                                        u"    ' writes the customer",
                                        u"End Sub",
                                    }));
    EXPECT_EQ(CaretLine(*customer), 6);
    // The description and the default-member mark are attributes, which do not appear among the
    // code lines, so the serialized text is searched. A VB_UserMemId of 0 marks the default
    // member.
    const std::string file = customer->Module()->Serialize();
    EXPECT_NE(file.find("Attribute Count.VB_Description = \"Number of items\""), std::string::npos);
    EXPECT_NE(file.find("Attribute Count.VB_UserMemId = 0"), std::string::npos);
}

TEST_F(ShopProjectTest, AFormTakesPropertiesButNoDefaultMember) {
    auto form = ShowFor(u"frmMain", 3);  // inside Form_Load
    EXPECT_FALSE(chk(u"chkDefault").Enabled());
    EXPECT_TRUE(cmd(u"cmdInsert").Enabled());
    TypeCount();
    dialog.Window().UserPressDefault();  // Enter: Insert is the default button
    EXPECT_TRUE(windows.MessageBoxes().empty());
    const auto lines = CodeLines(*form);
    const auto initialize = std::ranges::find(lines, std::u16string(u"Private Sub Form_Initialize()"));
    // Stops the test before the iterator is dereferenced if the procedure was not created.
    ASSERT_NE(initialize, lines.end());
    // The statement is expected directly below the procedure's header.
    EXPECT_EQ(*(initialize + 1), u"\tm_Count = 0");
    EXPECT_NE(std::ranges::find(lines, std::u16string(u"Property Get Count() As Long")), lines.end());
}

TEST_F(ShopProjectTest, AStandardModuleOffersCopyOnlyAndAnMdiFormTakesProperties) {
    ShowFor(u"Main", 1);
    EXPECT_EQ(dialog.TargetComponent(), nullptr);
    EXPECT_FALSE(cmd(u"cmdInsert").Enabled());
    EXPECT_FALSE(chk(u"chkDefault").Enabled());
    // With Insert disabled, Enter has to fall to Copy.
    EXPECT_EQ(dialog.Window().DefaultButton(), &cmd(u"cmdCopy"));
    // The target is settled at load time, so the dialog is unloaded before another component is
    // selected.
    dialog.Window().Unload();

    auto mdi = ShowFor(u"mdiShop", 1);
    EXPECT_FALSE(chk(u"chkDefault").Enabled());
    TypeCount();
    dialog.Window().UserPressDefault();
    EXPECT_TRUE(windows.MessageBoxes().empty());
    const auto lines = CodeLines(*mdi);
    // The procedure's prefix follows the kind of component: Class, Form or MDIForm.
    const auto initialize = std::ranges::find(lines, std::u16string(u"Private Sub MDIForm_Initialize()"));
    ASSERT_NE(initialize, lines.end());
    EXPECT_EQ(*(initialize + 1), u"\tm_Count = 0");
}

TEST_F(ShopProjectTest, ASecondInsertOfTheSamePropertyIsRefusedBeforeAnythingChanges) {
    auto customer = ShowFor(u"Customer", 1);
    chk(u"chkKeepOpen").UserClick();
    TypeCount();
    // Clicked without a mouse press, so no Shift state is set and Count is not remembered by this
    // successful Insert.
    cmd(u"cmdInsert").UserClick();
    ASSERT_TRUE(windows.MessageBoxes().empty());
    // Taken after the first Insert, so the comparison at the end shows whether the refused one
    // touched the module.
    const std::string inserted = customer->Module()->Serialize();

    // The successful Insert has reset the inputs, so the same property is typed in again.
    TypeCount();
    txt(u"txtDescription").UserSetText(u"kept");
    dialog.Window().UserFocus(txt(u"txtDescription"));
    const PropertyRequest before = dialog.CurrentRequest();
    // Shift is held this time. If Count turned up in the history, it could only have come from the
    // refused Insert.
    cmd(u"cmdInsert").UserMouseDown(forms::vbLeftButton, forms::vbShiftMask);
    cmd(u"cmdInsert").UserClick();
    EXPECT_EQ(windows.MessageBoxes(),
              (std::vector<Box>{{u"Customer already has Property Get Count and Property Let Count: choose another "
                                 u"property name",
                                 forms::vbExclamation, u"Tavrolin"}}));
    // The focus was on the description, so finding it on the name shows that the refusal moved it
    // to the field to be changed.
    EXPECT_EQ(dialog.Window().ActiveControl(), &cboName());
    EXPECT_EQ(dialog.CurrentRequest(), before);
    EXPECT_TRUE(dialog.Window().Loaded());
    EXPECT_FALSE(history.Records().Contains(u"Count"));
    EXPECT_EQ(customer->Module()->Serialize(), inserted);
}

TEST_F(ShopProjectTest, KeepOpenResetsAndShiftKeepsRememberingForTheEnterKey) {
    auto orders = ShowFor(u"Orders", 1);
    chk(u"chkKeepOpen").UserClick();
    TypeCount();
    cmd(u"cmdInsert").UserMouseDown(forms::vbLeftButton, forms::vbShiftMask);
    cmd(u"cmdInsert").UserClick();
    EXPECT_TRUE(windows.MessageBoxes().empty());
    EXPECT_TRUE(dialog.Window().Loaded());
    EXPECT_EQ(cmd(u"cmdCancel").Caption(), u"Close");
    EXPECT_EQ(cboName().Text(), u"");
    // The variable returns to the bare prefix and follows the name again, which is why typing
    // Total is enough to get m_Total.
    EXPECT_EQ(txt(u"txtVariable").Text(), u"m_");
    EXPECT_EQ(cboDataType().Text(), u"String");
    EXPECT_EQ(chk(u"chkKeepOpen").Value(), forms::vbChecked);  // not an input: stays
    EXPECT_EQ(cboName().ListCount(), 0);                         // listed from the next load on
    EXPECT_EQ(dialog.TargetComponent(), orders);
    EXPECT_TRUE(history.Records().Contains(u"Count"));

    // The existing Class_Initialize receives the second statement above its End Sub.
    cboName().UserSetText(u"Total");
    // The quotes are part of the typed value, because the text goes into the assignment as it
    // stands.
    txt(u"txtInitValue").UserSetText(u"\"none\"");
    dialog.Window().UserFocus(txt(u"txtDescription"));
    dialog.Window().UserPressDefault();
    EXPECT_TRUE(windows.MessageBoxes().empty());
    // Enter involves no mouse press, so the Shift state of the first Insert still applies.
    EXPECT_TRUE(history.Records().Contains(u"Total"));
    const auto lines = CodeLines(*orders);
    // Takes the first End Sub in the module to be that of Class_Initialize. A Sub placed above it
    // in the test data would make the offsets below point at the wrong lines.
    const auto endSub = std::ranges::find(lines, std::u16string(u"End Sub"));
    ASSERT_NE(endSub, lines.end());
    // New statements go directly above End Sub, so they stand in the order of insertion: m_Count
    // first, then m_Total.
    EXPECT_EQ(*(endSub - 1), u"\tm_Total = \"none\"");
    EXPECT_EQ(*(endSub - 2), u"\tm_Count = 0");

    cmd(u"cmdCancel").UserClick();
    EXPECT_FALSE(dialog.Window().Loaded());
    // Loading again restores the Cancel caption and brings both remembered names into the list.
    Show(host.Vbe());
    EXPECT_EQ(cmd(u"cmdCancel").Caption(), u"Cancel");
    EXPECT_EQ(cboName().Items(), (std::vector<std::u16string>{u"Count", u"Total"}));
}

}  // namespace
}  // namespace tavrolin
