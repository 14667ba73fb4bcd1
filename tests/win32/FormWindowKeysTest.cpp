/*
 * Sends keys, characters, mouse messages and notifications to the native windows of the sample
 * form and checks that the form model and the windows agree. The table test runs one key for each
 * case and compares the system's focus, the model's active control and the recorded events. The
 * other tests cover line breaks, access keys, typing, list picks, a mouse press and closing. Focus
 * is set through the model and the queue is emptied before keys are sent, because keys go to the
 * window that has the focus.
 */
#include "SampleForm.h"

#include "platform/win32/WideText.h"

namespace tavrolin::win32 {
namespace {

// One key on a focused control: where the focus goes and the events it raises.
struct KeyCase {
    // Also becomes the test's name in googletest, so it must be unique and made of letters, digits
    // or underscores.
    const char* Name;
    const char16_t* From;  // the control focused first
    std::int32_t Index;    // its index in its control array, or -1
    WORD Key;
    unsigned Modifiers;
    wchar_t Character;  // what the key types, sent as WM_CHAR after WM_KEYDOWN
    // The control's name with its index added if it is in an array, as Focused() writes it:
    // "optKind1".
    const char* FocusAfter;
    // The whole list in order; an additional event fails the case as well.
    std::vector<std::string> Events;
};

// Googletest calls this to show a case by its name in its messages.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.Name; }

class KeysTest : public SampleForm, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysTest, GoThroughTheModel) {
    const KeyCase& c = GetParam();
    form.Get<forms::Control>(c.From, c.Index).SetFocus();
    Pump();
    Key(c.Key, c.Modifiers, c.Character);
    EXPECT_EQ(Focused(), c.FocusAfter);
    // The model must name the same control as the system; its name is put together as Focused()
    // does it.
    EXPECT_EQ(form.ActiveControl() ? std::string(form.ActiveControl()->Name().begin(), form.ActiveControl()->Name().end()) +
                                         (form.ActiveControl()->Index() >= 0 ? std::to_string(form.ActiveControl()->Index()) : "")
                                   : "",
              c.FocusAfter);
    EXPECT_EQ(events, c.Events);
}

// A character of 0, as for the arrow keys, sends no WM_CHAR. The option cases also show that
// moving by arrow selects: Down from 0 clicks 1, and Up from 0 wraps to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, KeysTest,
    ::testing::Values(
        KeyCase{"TabToNext", u"txtName", -1, VK_TAB, None, L'\t', "cboType", {}},
        KeyCase{"ShiftTabBack", u"cboType", -1, VK_TAB, Shift, L'\t', "txtName", {}},
        // Of an option group only the selected button is a stop.
        KeyCase{"TabIntoTheGroupAtItsSelection", u"chkFlag", -1, VK_TAB, None, L'\t', "optKind0", {}},
        KeyCase{"TabPastTheGroup", u"optKind", 0, VK_TAB, None, L'\t', "txtNotes", {}},
        KeyCase{"EnterPressesTheDefault", u"txtName", -1, VK_RETURN, None, L'\r', "txtName", {"cmdOK_Click"}},
        KeyCase{"EnterInTheNotesPressesTheDefault", u"txtNotes", -1, VK_RETURN, None, L'\r', "txtNotes", {"cmdOK_Click"}},
        KeyCase{"EnterOnAButtonPressesIt", u"cmdCancel", -1, VK_RETURN, None, L'\r', "cmdCancel", {"cmdCancel_Click"}},
        KeyCase{"EscPressesCancel", u"cboType", -1, VK_ESCAPE, None, 0x1B, "cboType", {"cmdCancel_Click"}},
        KeyCase{"CtrlEnterBreaksTheNotesLine", u"txtNotes", -1, VK_RETURN, Ctrl, L'\n', "txtNotes", {"txtNotes_Change"}},
        KeyCase{"DownSelectsTheNextOption", u"optKind", 0, VK_DOWN, None, 0, "optKind1", {"optKind_Click 1"}},
        KeyCase{"UpGoesRoundTheGroup", u"optKind", 0, VK_UP, None, 0, "optKind2", {"optKind_Click 2"}},
        KeyCase{"SpaceClicksTheCheckBox", u"chkFlag", -1, VK_SPACE, None, L' ', "chkFlag", {"chkFlag_Click"}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

// The same key gives CR LF in the notes, "ab\r\nc", and leaves the single-line box at "x".
TEST_F(SampleForm, CtrlEnterPutsALineBreakIntoTheNotesOnly) {
    txtNotes.SetFocus();
    Pump();
    Type(L"ab");
    Key(VK_RETURN, Ctrl, L'\n');
    Type(L"c");
    EXPECT_EQ(txtNotes.Text(), u"ab\r\nc");
    txtName.SetFocus();
    Pump();
    Type(L"x");
    Key(VK_RETURN, Ctrl, L'\n');
    EXPECT_EQ(txtName.Text(), u"x");
}

TEST_F(SampleForm, AccessKeysGoThroughTheModel) {
    txtNotes.SetFocus();
    Pump();
    AltKey(L'n');  // a label's: the box after it
    EXPECT_EQ(Focused(), "txtName");
    AltKey(L'f');  // a check box's: focused and clicked
    EXPECT_EQ(Focused(), "chkFlag");
    EXPECT_EQ(chkFlag.Value(), forms::vbChecked);
    AltKey(L'2');
    EXPECT_EQ(Focused(), "optKind1");
    AltKey(L'o');
    // The label's key moved the focus without an event, so the list starts with the check box.
    EXPECT_EQ(events, (std::vector<std::string>{"chkFlag_Click", "optKind_Click 1", "cmdOK_Click"}));
}

TEST_F(SampleForm, TypingReachesTheModelAndModelChangesShow) {
    txtName.SetFocus();
    Pump();
    Type(L"Co");
    EXPECT_EQ(txtName.Text(), u"Co");
    // One Change for each character typed.
    EXPECT_EQ(events, (std::vector<std::string>{"txtName_Change", "txtName_Change"}));
    events.clear();
    txtName.SetText(u"Count");
    cboType.AddItems(std::vector<std::u16string>{u"String", u"Long", u"Boolean"});
    cboType.SetText(u"Long");
    EXPECT_EQ(WindowText(WindowOf(txtName)), u"Count");
    EXPECT_EQ(WindowText(WindowOf(cboType)), u"Long");
    EXPECT_EQ(SendMessageW(WindowOf(cboType), CB_GETCOUNT, 0, 0), 3);
    // CB_GETLBTEXT is not told the buffer's size, so the buffer must hold the item: "Boolean"
    // needs 8 characters with its zero. That it comes first, though added last, shows that the
    // list is sorted.
    wchar_t first[16] = {};
    SendMessageW(WindowOf(cboType), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"Boolean");
    EXPECT_EQ(events, (std::vector<std::string>{"txtName_Change"}));  // the combo box has no Change handler here
    chkFlag.SetValue(forms::vbGrayed);
    EXPECT_EQ(SendMessageW(WindowOf(chkFlag), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
}

TEST_F(SampleForm, PickingFromTheListIsAClick) {
    cboType.AddItems(std::vector<std::u16string>{u"String", u"Long"});
    HWND box = WindowOf(cboType);
    // CB_SETCURSEL sends no notification, so the next line sends the one a user's pick would
    // cause. Index 1 is "String" because the list is sorted: Long, String.
    SendMessageW(box, CB_SETCURSEL, 1, 0);
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    EXPECT_EQ(cboType.Text(), u"String");
    EXPECT_EQ(events, (std::vector<std::string>{"cboType_Click"}));
}

TEST_F(SampleForm, MousePressOnAButtonReportsShiftThenClicks) {
    HWND button = WindowOf(cmdOK);
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 5));
    SendMessageW(button, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(5, 5));
    Pump();
    EXPECT_EQ(Focused(), "cmdOK");
    // The press reports button 1 and shift 1; the click follows from the release.
    EXPECT_EQ(events, (std::vector<std::string>{"cmdOK_MouseDown 1 1", "cmdOK_Click"}));
}

TEST_F(SampleForm, ClosingTheWindowUnloadsTheForm) {
    // The handle is taken first, because after the unload the form has no window to ask for it.
    HWND window = windows.WindowOf(form)->Handle();
    SendMessageW(window, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(windows.WindowOf(form));
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace tavrolin::win32
