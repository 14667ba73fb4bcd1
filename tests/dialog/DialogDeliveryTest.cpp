/*
 * Presses the dialog's Copy and Insert buttons the way a user would and checks the clipboard text,
 * the message boxes, the remembered records and whether the window stays loaded. A test shows the
 * dialog, fills the fields, then sends a mouse press followed by a click. Where delivery must
 * fail, the request is captured before the click and compared afterwards, so a failure that alters
 * the inputs, closes the window or remembers the property shows up.
 */
#include "DialogFixture.h"

#include "core/Generation.h"

namespace tavrolin {
namespace {

using Box = forms::HeadlessWindowSystem::MessageBoxRecord;

TEST_F(DialogTest, CopyPutsTheGeneratedTextOnTheClipboardAndCloses) {
    Show(nullptr);
    TypeCount();
    // The press comes before the click because only the press carries the Shift state; UserClick
    // has no argument for it.
    cmd(u"cmdCopy").UserMouseDown(forms::vbLeftButton, 0);
    cmd(u"cmdCopy").UserClick();
    EXPECT_FALSE(dialog.Window().Loaded());
    EXPECT_EQ(owner.Hides, 1);
    EXPECT_TRUE(windows.MessageBoxes().empty());
    // TypeCount never fills the variable field. The name m_Count is the dialog's own proposal from
    // Count.
    EXPECT_NE(clipboard.Text.find(u"Private m_Count As Long\r\n"), std::u16string::npos);
    EXPECT_NE(clipboard.Text.find(u"Property Let Count(ByVal newValue As Long)\r\n"), std::u16string::npos);
    EXPECT_EQ(history.Records().Count(), 0);  // no Shift: nothing remembered
}

// One dialog object is loaded three times here, and the Shift state of the last mouse press
// outlives each close and reload.
TEST_F(DialogTest, ShiftOnTheLastMousePressRemembersAlsoForTheKeyboard) {
    Show(nullptr);
    TypeCount();
    cmd(u"cmdCopy").UserMouseDown(forms::vbLeftButton, forms::vbShiftMask);
    cmd(u"cmdCopy").UserClick();
    EXPECT_TRUE(history.Records().Contains(u"Count"));
    EXPECT_TRUE(history.Dirty());

    Show(nullptr);  // the names are listed from the next load on
    EXPECT_EQ(cboName().Items(), (std::vector<std::u16string>{u"Count"}));
    cboName().UserSetText(u"Total");
    dialog.Window().UserPressDefault();  // Enter presses Copy: Shift is still remembered
    EXPECT_TRUE(history.Records().Contains(u"Total"));

    Show(nullptr);
    cboName().UserSetText(u"Size");
    // A press with any button replaces the stored state. This one has Ctrl but not Shift, so Size
    // is delivered without being remembered.
    cmd(u"cmdCopy").UserMouseDown(forms::vbRightButton, forms::vbCtrlMask);
    cmd(u"cmdCopy").UserClick();
    EXPECT_FALSE(history.Records().Contains(u"Size"));
    EXPECT_FALSE(dialog.RememberOnClick());
}

// Keep open holds the window only after an Insert; Copy unloads it even with the box ticked.
TEST_F(DialogTest, CopyClosesEvenWithKeepOpen) {
    Show(nullptr);
    TypeCount();
    chk(u"chkKeepOpen").UserClick();
    cmd(u"cmdCopy").UserClick();
    EXPECT_FALSE(dialog.Window().Loaded());
}

TEST_F(DialogTest, ARefusedInputIsToldFocusedAndKeepsEverything) {
    struct Case {
        std::u16string name, variable, type;
        std::u16string message;
        std::u16string focus;
    };
    // Each row spoils one field and leaves the other two valid, so the message and the focused
    // control can only come from that field.
    const std::vector<Case> cases{
        {u"1Count", u"m_Count", u"Long", u"Insert a valid property name", u"cboName"},
        {u"Count", u"9count", u"Long", u"Insert a valid variable name", u"txtVariable"},
        {u"Count", u"m_Count", u"VBA.Collection", u"Insert a valid data type", u"cboDataType"},
    };
    Show(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus.begin(), c.focus.end()));
        windows.ClearMessageBoxes();
        cboName().UserSetText(c.name);
        // Typed after the name, because in the first pass the name still proposes a variable that
        // this text has to replace.
        txt(u"txtVariable").UserSetText(c.variable);
        cboDataType().UserSetText(c.type);
        txt(u"txtDescription").UserSetText(u"kept");
        // The focus is parked on a field that is not an expected target in any row, so finding it
        // elsewhere proves that the refusal moved it.
        dialog.Window().UserFocus(txt(u"txtDescription"));
        const PropertyRequest before = dialog.CurrentRequest();
        cmd(u"cmdCopy").UserMouseDown(forms::vbLeftButton, forms::vbShiftMask);
        cmd(u"cmdCopy").UserClick();
        EXPECT_EQ(windows.MessageBoxes(), (std::vector<Box>{{c.message, forms::vbExclamation, u"Tavrolin"}}));
        EXPECT_EQ(dialog.Window().ActiveControl(), dialog.Window().FindControl(c.focus));
        EXPECT_EQ(dialog.CurrentRequest(), before);
        EXPECT_TRUE(dialog.Window().Loaded());
        EXPECT_EQ(history.Records().Count(), 0);
        EXPECT_TRUE(clipboard.Text.empty());
    }
}

TEST_F(DialogTest, AFailingClipboardIsReportedAndKeepsEverything) {
    Show(nullptr);
    TypeCount();
    clipboard.Fail = true;
    const PropertyRequest before = dialog.CurrentRequest();
    // Shift is held so that a successful Copy would add a record. The count of 0 below then shows
    // that a failed delivery is not remembered.
    cmd(u"cmdCopy").UserMouseDown(forms::vbLeftButton, forms::vbShiftMask);
    cmd(u"cmdCopy").UserClick();
    EXPECT_EQ(windows.MessageBoxes(),
              (std::vector<Box>{{u"Can't open Clipboard\r\r[ErrorCode = 521]", forms::vbCritical, u"Tavrolin"}}));
    EXPECT_EQ(dialog.CurrentRequest(), before);
    EXPECT_TRUE(dialog.Window().Loaded());
    EXPECT_EQ(history.Records().Count(), 0);
}

TEST_F(DialogTest, AFailingInsertIsReportedAndKeepsEverything) {
    auto ide = std::make_shared<ProjectIde>();
    // The class type makes this component an accepted target, so Insert gets as far as asking for
    // the code module, which fails with error 91.
    ide->Selected = std::make_shared<NamedComponent>(u"Class1", vbide::vbext_ct_ClassModule);
    Show(ide);
    TypeCount();
    chk(u"chkKeepOpen").UserClick();
    const PropertyRequest before = dialog.CurrentRequest();
    cmd(u"cmdInsert").UserMouseDown(forms::vbLeftButton, forms::vbShiftMask);
    cmd(u"cmdInsert").UserClick();
    EXPECT_EQ(windows.MessageBoxes(),
              (std::vector<Box>{{u"Object variable or With block variable not set\r\r[ErrorCode = 91]",
                                 forms::vbCritical, u"Tavrolin"}}));
    EXPECT_EQ(dialog.CurrentRequest(), before);
    // The caption turns to Close only after a successful Insert with keep open, so Cancel shows
    // that the failure did not count as one.
    EXPECT_EQ(cmd(u"cmdCancel").Caption(), u"Cancel");
    EXPECT_TRUE(dialog.Window().Loaded());
    EXPECT_EQ(history.Records().Count(), 0);
}

// The argument chooses the delivery: false copies, true inserts. A true answer means that nothing
// was delivered.
TEST_F(DialogTest, ProcessThisFormAnswersFalseOnlyWhenDelivered) {
    Show(nullptr);
    EXPECT_TRUE(dialog.ProcessThisForm(false));  // an empty name
    TypeCount();
    EXPECT_FALSE(dialog.ProcessThisForm(false));
    const GeneratedProperty generated = GenerateProperty(dialog.CurrentRequest());
    // Only the tail is compared, as other text may precede the procedures. The clipboard text must
    // be at least as long as ProcedureText, or the unsigned subtraction wraps and substr throws.
    EXPECT_EQ(clipboard.Text.substr(clipboard.Text.size() - generated.ProcedureText.size()), generated.ProcedureText);
    // Insert without a target is reported, not attempted.
    windows.ClearMessageBoxes();
    EXPECT_TRUE(dialog.ProcessThisForm(true));
    ASSERT_EQ(windows.MessageBoxes().size(), 1U);
    EXPECT_EQ(windows.MessageBoxes()[0].Style, forms::vbCritical);
}

TEST_F(DialogTest, CancelHidesThroughTheOwnerWhateverItsCaption) {
    Show(nullptr);
    dialog.Window().UserPressCancel();
    EXPECT_EQ(owner.Hides, 1);
    EXPECT_FALSE(dialog.Window().Loaded());
    // Without an owner the dialog still closes.
    dialog.Connect = nullptr;
    // Shown directly, because the fixture's Show would set Connect to the owner again.
    dialog.Window().Show(false);
    cmd(u"cmdCancel").UserClick();
    EXPECT_FALSE(dialog.Window().Loaded());
}

}  // namespace
}  // namespace tavrolin
