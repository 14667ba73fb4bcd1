/*
 * Checks the clipboard and message box code against the real Windows API. Text set through the
 * clipboard class is read back with plain system calls in two formats, and a second thread holds
 * the clipboard open to provoke the error. The message box test checks the flags made from a VB
 * style and the line breaks of the text, without showing a box.
 */
#include "base/VbError.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/SystemClipboard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace tavrolin::win32 {
namespace {

// The clipboard's data in one format, as its bytes.
std::string ClipboardBytes(UINT format) {
    std::string bytes;
    // The marker has 13 bytes, fewer than the 30 the Unicode check asks for, so a failed open
    // fails that check.
    if (!OpenClipboard(nullptr)) return "(cannot open)";
    // The clipboard owns this handle: it is unlocked but not freed, and its bytes are copied
    // before the clipboard is closed.
    if (HANDLE data = GetClipboardData(format)) {
        if (const void* locked = GlobalLock(data)) {
            bytes.assign(static_cast<const char*>(locked), GlobalSize(data));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return bytes;
}

TEST(SystemClipboard, HoldsTheTextAsUnicodeAndInTheAnsiCodePage) {
    SystemClipboard clipboard;
    const std::u16string text = u"Caf\u00e9 = 1\r\nNext";
    clipboard.SetText(text);
    const std::string unicode = ClipboardBytes(CF_UNICODETEXT);
    // At least, not exactly, because GlobalSize may be more than was asked for. It also makes sure
    // that the terminating zero can be there before the next line reads up to it.
    ASSERT_GE(unicode.size(), (text.size() + 1) * 2);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(unicode.data())), text);
    const std::string ansi = ClipboardBytes(CF_TEXT);
    // The byte E9 is the accented letter in code page 1252; under another code page just the ASCII
    // start is compared.
    if (GetACP() == 1252) EXPECT_STREQ(ansi.c_str(), "Caf\xe9 = 1\r\nNext");
    else EXPECT_EQ(ansi.substr(0, 3), "Caf");
    clipboard.Clear();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST(SystemClipboard, HeldByAnotherProgramItIsError521) {
    SystemClipboard clipboard;
    // Another window of another thread holds it open.
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Lives on this test's stack, so the test must wait for the thread to finish before it
    // returns.
    struct Events {
        HANDLE Opened, Release;
    } events{opened, release};
    HANDLE holder = CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD {
            auto* e = static_cast<Events*>(parameter);
            HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
            OpenClipboard(window);
            SetEvent(e->Opened);
            // The time limit lets the thread end by itself. Closing happens here because the
            // thread that opened the clipboard has to close it.
            WaitForSingleObject(e->Release, 10000);
            CloseClipboard();
            DestroyWindow(window);
            return 0;
        },
        &events, 0, nullptr);
    // Without this wait SetText could run before the other thread has the clipboard open.
    WaitForSingleObject(opened, 10000);
    try {
        clipboard.SetText(u"x");
        ADD_FAILURE() << "the clipboard was open elsewhere";
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), vberr::CantOpenClipboard);
    }
    // Lets the thread go, waits for its end and then closes the handles, since the thread still
    // uses the events until then.
    SetEvent(release);
    WaitForSingleObject(holder, 10000);
    CloseHandle(holder);
    CloseHandle(opened);
    CloseHandle(release);
}

TEST(MessageBoxStyle, FlagsAndLinesOfAVbStyle) {
    struct Case {
        forms::VbMsgBoxStyle Style;
        UINT Icon;
    };
    for (const Case c : {Case{forms::vbOKOnly, 0}, Case{forms::vbCritical, MB_ICONERROR},
                         Case{forms::vbQuestion, MB_ICONQUESTION}, Case{forms::vbExclamation, MB_ICONWARNING},
                         Case{forms::vbInformation, MB_ICONINFORMATION}}) {
        // The mask leaves the icon bits, so the buttons and the modality cannot disturb the
        // comparison.
        EXPECT_EQ(MessageBoxFlags(c.Style, true) & MB_ICONMASK, c.Icon) << c.Style;
        EXPECT_EQ(MessageBoxFlags(c.Style, true) & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    }
    EXPECT_EQ(MessageBoxFlags(forms::vbCritical, false) & MB_MODEMASK, static_cast<UINT>(MB_TASKMODAL));
    // A lone CR and a lone LF each become CR LF, while the CR LF at the end stays one break.
    EXPECT_EQ(MessageBoxText(u"Error 5\rInvalid\nLast\r\n"), u"Error 5\r\nInvalid\r\nLast\r\n");
}

}  // namespace
}  // namespace tavrolin::win32
