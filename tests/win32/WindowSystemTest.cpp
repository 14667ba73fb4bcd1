#include "SampleForm.h"

namespace tavrolin::win32 {
namespace {

// A stand-in for the IDE's main window.
class MainWindow {
public:
    MainWindow()
        : window_(CreateWindowExW(0, L"STATIC", L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr)) {}
    ~MainWindow() { DestroyWindow(window_); }
    HWND Handle() const { return window_; }

private:
    HWND window_;
};

forms::Form* unloadFromTimer = nullptr;
bool ownerEnabledWhileModal = true;
HWND ownerWatched = nullptr;

void CALLBACK UnloadOnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    ownerEnabledWhileModal = IsWindowEnabled(ownerWatched) != 0;
    unloadFromTimer->Unload();
}

TEST(Win32WindowSystem, ModelessFormsBelongToTheGivenMainWindowAndAModalOneDisablesIt) {
    const MainWindow main;
    Win32WindowSystem windows(main.Handle());
    forms::Form modeless(windows, SampleDesign());
    modeless.Show(false);  // returns at once
    ASSERT_TRUE(windows.WindowOf(modeless));
    HWND window = windows.WindowOf(modeless)->Handle();
    EXPECT_EQ(GetWindow(window, GW_OWNER), main.Handle());
    EXPECT_TRUE(IsWindowVisible(window));

    forms::Form modal(windows, SampleDesign());
    unloadFromTimer = &modal;
    ownerWatched = main.Handle();
    SetTimer(nullptr, 0, 50, &UnloadOnTimer);
    modal.Show(true);  // returns once the timer has unloaded it
    EXPECT_FALSE(modal.Loaded());
    EXPECT_FALSE(ownerEnabledWhileModal);
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_TRUE(IsWindowEnabled(window));
    modeless.Unload();
    EXPECT_TRUE(windows.ShownForms().empty());
}

TEST(Win32WindowSystem, OnItsOwnAFormIsCentredAndHasNoTaskbarButton) {
    Win32WindowSystem windows;
    forms::Form form(windows, SampleDesign());
    form.Show(false);
    HWND window = windows.WindowOf(form)->Handle();
    EXPECT_TRUE(GetWindow(window, GW_OWNER));  // an owned window has no taskbar button
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_NEAR((frame.left + frame.right) / 2, (monitor.rcWork.left + monitor.rcWork.right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (monitor.rcWork.top + monitor.rcWork.bottom) / 2, 1);
    form.Unload();
}

// What the message box showed, read while it is open; then it is closed with OK.
struct ShownBox {
    std::wstring Title;
    HWND Owner = nullptr;
} shownBox;

void CALLBACK CloseMessageBox(HWND, UINT, UINT_PTR timer, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            wchar_t title[64] = {};
            GetWindowTextW(window, title, 64);
            shownBox = {title, GetWindow(window, GW_OWNER)};
            PostMessageW(window, WM_COMMAND, IDOK, 0);
            return FALSE;
        },
        0);
    if (shownBox.Owner) KillTimer(nullptr, timer);
}

TEST(Win32WindowSystem, AMessageBoxIsTheSystemsOverTheFormShownLast) {
    Win32WindowSystem windows;
    forms::Form form(windows, SampleDesign());
    form.Show(false);
    shownBox = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &CloseMessageBox);
    EXPECT_EQ(windows.MsgBox(u"Insert a valid property name", forms::vbExclamation, u""), forms::vbOK);
    KillTimer(nullptr, timer);
    EXPECT_EQ(shownBox.Title, L"Tavrolin");
    EXPECT_EQ(shownBox.Owner, windows.WindowOf(form)->Handle());
    form.Unload();
}

}  // namespace
}  // namespace tavrolin::win32
