/*
 * Gives the window tests a shared fixture: a form shown in real native windows, with handlers that
 * write each event into one list. A test sets the focus, sends input through the helpers and then
 * compares the list, the model and the windows. The helpers send messages directly to the focused
 * window and then empty the queue, so that posted work is done before a check. They act on the
 * thread's own focus and key state, so they belong on the thread that made the windows.
 */
#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/win32/Win32WindowSystem.h"
#include "testing/WindowFormDesign.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace tavrolin::win32 {

// The windows' test form (testing/WindowFormDesign.h), shown modeless in native windows; every
// event is recorded by name.
inline forms::FormDesign SampleDesign() { return testing::WindowFormDesign(); }

// The modifier keys held while a key is sent.
enum Modifier : unsigned { None = 0, Shift = 1, Ctrl = 2 };

class SampleForm : public ::testing::Test {
protected:
    // The handlers are set before the form is shown, so events raised while showing would be
    // recorded too.
    void SetUp() override {
        txtName.OnChange = [this] { events.push_back("txtName_Change"); };
        txtNotes.OnChange = [this] { events.push_back("txtNotes_Change"); };
        cboType.OnClick = [this] { events.push_back("cboType_Click"); };
        chkFlag.OnClick = [this] { events.push_back("chkFlag_Click"); };
        // The buttons of the array get the same handler, which is told the index: "optKind_Click
        // 1".
        for (auto* option : form.GetArray<forms::OptionButton>(u"optKind"))
            option->OnClick = [this](std::int32_t index) { events.push_back("optKind_Click " + std::to_string(index)); };
        cmdOK.OnMouseDown = [this](std::int32_t button, std::int32_t shift, float, float) {
            events.push_back("cmdOK_MouseDown " + std::to_string(button) + " " + std::to_string(shift));
        };
        cmdOK.OnClick = [this] { events.push_back("cmdOK_Click"); };
        cmdCancel.OnClick = [this] { events.push_back("cmdCancel_Click"); };
        form.Show(false);
        // A failure here keeps the test's body from running without a window.
        ASSERT_TRUE(windows.WindowOf(form));
    }
    // Unloads while the window system and the event list still exist. It also runs after a test
    // that has already closed the form.
    void TearDown() override { form.Unload(); }

    // Needs a loaded form: once it is unloaded there is no window to go through.
    HWND WindowOf(const forms::Control& control) const { return windows.WindowOf(form)->WindowOf(control); }
    // The name of the control whose window has the system's focus ("" for none of them).
    std::string Focused() const {
        for (const forms::Control* control : form.Controls()) {
            HWND window = WindowOf(*control);
            // The focus may be in a child window, as in the edit part of a combo box, and that
            // counts as the control.
            if (HWND focus = GetFocus(); focus && (focus == window || IsChild(window, focus)))
                return std::string(control->Name().begin(), control->Name().end()) +
                       (control->Index() >= 0 ? std::to_string(control->Index()) : "");
        }
        return "";
    }
    // The messages of a key press and release on the window with the focus, as the system
    // sends them, with `modifiers` held.
    static void Key(WORD key, unsigned modifiers = None, wchar_t character = 0) {
        BYTE state[256] = {};
        GetKeyboardState(state);
        // The high bit marks a key as down. Sent messages do not change the key state, so code
        // that asks for Shift or Ctrl would not see them without this.
        state[VK_SHIFT] = (modifiers & Shift) ? 0x80 : 0;
        state[VK_CONTROL] = (modifiers & Ctrl) ? 0x80 : 0;
        SetKeyboardState(state);
        // Kept for the whole key, because the press may move the focus. It may also destroy the
        // window, hence the IsWindow checks.
        HWND target = GetFocus();
        SendMessageW(target, WM_KEYDOWN, key, 1);
        // A sent WM_KEYDOWN does not pass through TranslateMessage, so the character has to be
        // sent here.
        if (character && IsWindow(target)) SendMessageW(target, WM_CHAR, character, 1);
        if (IsWindow(target)) SendMessageW(target, WM_KEYUP, key, 0xC0000001);
        // Releases both keys, or the next key would still be seen with them held.
        state[VK_SHIFT] = state[VK_CONTROL] = 0;
        SetKeyboardState(state);
        Pump();
    }
    // Alt and a letter, as WM_SYSKEYDOWN and WM_SYSCHAR.
    static void AltKey(wchar_t letter) {
        HWND target = GetFocus();
        const LPARAM altDown = 0x20000001;
        // The key message takes a virtual key code, which for a letter is its capital; the
        // character message takes the letter as typed.
        SendMessageW(target, WM_SYSKEYDOWN, static_cast<WPARAM>(towupper(letter)), altDown);
        SendMessageW(target, WM_SYSCHAR, letter, altDown);
        Pump();
    }
    static void Type(const std::wstring& text) {
        // Sends characters without key presses and asks for the focus each time, so a change of
        // focus redirects the rest.
        for (wchar_t c : text) SendMessageW(GetFocus(), WM_CHAR, c, 1);
        Pump();
    }
    // Handles the messages posted so far.
    static void Pump() {
        MSG message;
        // Returns as soon as the queue is empty and does not wait for new messages.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    // The order matters: the form is built on the window system, and the references below are
    // looked up in the form.
    Win32WindowSystem windows;
    forms::Form form{windows, SampleDesign()};
    forms::TextBox& txtName = form.Get<forms::TextBox>(u"txtName");
    forms::TextBox& txtNotes = form.Get<forms::TextBox>(u"txtNotes");
    forms::ComboBox& cboType = form.Get<forms::ComboBox>(u"cboType");
    forms::CheckBox& chkFlag = form.Get<forms::CheckBox>(u"chkFlag");
    forms::CommandButton& cmdOK = form.Get<forms::CommandButton>(u"cmdOK");
    forms::CommandButton& cmdCancel = form.Get<forms::CommandButton>(u"cmdCancel");
    // Grows until a test clears it; the tests compare it as a whole.
    std::vector<std::string> events;
};

}  // namespace tavrolin::win32
