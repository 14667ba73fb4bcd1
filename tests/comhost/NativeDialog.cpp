/*
 * Plays the user of a dialog from within the dialog's own thread. DriveNativeDialog creates a
 * hidden window with a timer and pumps messages; each tick lets the Driver try its current step:
 * find the dialog and press Tab, fill the boxes and press the chosen key or button, then wait for
 * it to close. It must run on the dialog's thread, because GetFocus and the search for message
 * boxes see only the calling thread. A failure is kept in the Driver and thrown once the loop has
 * ended.
 */
#include "NativeDialog.h"

#include "base/VbError.h"

#include <string>

namespace tavrolin::comhost {

namespace {

constexpr wchar_t DialogTitle[] = L"Add New Property Procedure";
constexpr wchar_t DriverClass[] = L"comhost.Driver";
constexpr UINT TickMilliseconds = 50;
// Counted from the Driver's construction, for the whole run and not for each step.
constexpr ULONGLONG TimeLimitMilliseconds = 30000;

std::wstring Wide(const std::u16string& text) { return {text.begin(), text.end()}; }

std::u16string Narrow(const std::wstring& text) { return {text.begin(), text.end()}; }

// The extra character is room for the terminating null, and the text is then cut to what was
// copied: "Name" needs 5 and ends as 4.
std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// A child of the dialog whose caption, without its '&', is `caption`.
HWND ChildByCaption(HWND dialog, const std::wstring& caption) {
    // Looks at direct children only; the first match in Z order wins.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::wstring text = TextOf(child);
        std::erase(text, L'&');
        if (text == caption) return child;
    }
    throw VbError(5, u"the dialog has no control captioned " + Narrow(caption));
}

// The box a label names: the control made after it.
HWND BoxOf(HWND dialog, const std::wstring& label) {
    // Relies on control ids given out in order: a label with id 7 names the box with id 8.
    HWND box = GetDlgItem(dialog, GetDlgCtrlID(ChildByCaption(dialog, label)) + 1);
    if (!box) throw VbError(5, u"no box after the label " + Narrow(label));
    return box;
}

// Where a box takes typed text: a combo box's edit, or the box itself.
HWND EditOf(HWND box) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // The focus and the edit messages belong to the edit inside a combo box, so comparing GetFocus
    // with the combo box itself would fail.
    if (ClassOf(box) == L"ComboBox" && GetComboBoxInfo(box, &info) && info.hwndItem) return info.hwndItem;
    return box;
}

// A key pressed and let go, posted to the focused window as the keyboard's messages are queued.
void PostKey(HWND window, WPARAM key) {
    // The scan code belongs in bits 16 to 23 and the repeat count of 1 in the lowest bits. The
    // key-up also sets bits 30 and 31: the key was down and is now released.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(window, WM_KEYDOWN, key, scan | 1);
    PostMessageW(window, WM_KEYUP, key, scan | 1 | (LPARAM{3} << 30));
}

// A mouse click in the middle of the button, Shift held or not.
void PostClick(HWND button, bool shift) {
    RECT client{};
    GetClientRect(button, &client);
    const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
    // Shift is told only through this flag; posted messages do not change the keyboard state that
    // GetKeyState reports.
    const WPARAM held = shift ? MK_SHIFT : 0;
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON | held, at);
    PostMessageW(button, WM_LBUTTONUP, held, at);
}

// Window class #32770 is the system's own dialog class, which message boxes use. Returning FALSE
// ends the enumeration at the first visible one.
BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
    if (ClassOf(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A message box of this thread, or null.
HWND ShownMessageBox() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindMessageBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

// A small state machine: step_ goes from 0 to 2, and a step that returns without raising it is
// tried again on the next tick.
class Driver {
public:
    explicit Driver(const NativePress& press) : press_(press), started_(GetTickCount64()) {}

    bool Done() const { return done_; }
    const std::u16string& Failure() const { return failure_; }

    // One step, when its time has come.
    void Tick() {
        // A step sends messages, and their handlers may pump messages themselves and deliver
        // another tick; busy_ drops it so that steps never nest.
        if (done_ || busy_) return;
        busy_ = true;
        try {
            Step();
        } catch (...) {
            // An exception must not leave through the window procedure into the system's code, so
            // it is turned into a recorded failure.
            Fail(CurrentError().Description());
        }
        busy_ = false;
        if (!done_ && GetTickCount64() - started_ > TimeLimitMilliseconds)
            Fail(u"timed out waiting for " + Narrow(waitingFor_));
    }

private:
    void Fail(const std::u16string& what) {
        // The first failure is kept, as later ones may only follow from it.
        if (failure_.empty()) failure_ = what;
        done_ = true;
    }

    void Check(bool condition, const std::u16string& what) {
        if (!condition) throw VbError(5, u"the host saw otherwise: " + what);
    }

    // The box's text replaced as a paste replaces it, with the notifications of an edit (a
    // multi-line edit tells of no change that WM_SETTEXT makes).
    void Type(HWND box, const std::wstring& text) {
        SendMessageW(EditOf(box), EM_SETSEL, 0, -1);
        SendMessageW(EditOf(box), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    }

    void Step() {
        switch (step_) {
        case 0: {
            waitingFor_ = L"the dialog's window";
            dialog_ = FindWindowW(L"Tavrolin.Form", DialogTitle);
            if (!dialog_ || !IsWindowVisible(dialog_)) return;
            HWND owner = GetWindow(dialog_, GW_OWNER);
            if (press_.Owner)
                Check(owner == press_.Owner, u"the dialog owned by the IDE's main window");
            else
                Check(owner && ClassOf(owner) == L"Tavrolin.Owner", u"the dialog owned by its own hidden window");
            HWND name = BoxOf(dialog_, L"Name");
            Check(GetFocus() == EditOf(name), u"the focus in the Name box");
            // The posted Tab is handled only after this tick returns, so its effect is checked in
            // the next step.
            PostKey(GetFocus(), VK_TAB);
            ++step_;
            return;
        }
        case 1: {
            waitingFor_ = L"Tab";
            Check(GetFocus() == EditOf(BoxOf(dialog_, L"Arguments")), u"Tab moves the focus to the Arguments box");
            // The texts are sent, not posted, so they are all in place before the key or click
            // that follows is handled.
            for (const auto& [label, text] : press_.Fields) Type(BoxOf(dialog_, Wide(label)), Wide(text));
            if (press_.Action == u"Enter") PostKey(GetFocus(), VK_RETURN);
            else if (press_.Action == u"Escape") PostKey(GetFocus(), VK_ESCAPE);
            else if (press_.Action == u"cmdInsert") PostClick(ChildByCaption(dialog_, L"Insert"), press_.Shift);
            else if (press_.Action == u"cmdCopy") PostClick(ChildByCaption(dialog_, L"Copy"), press_.Shift);
            else throw VbError(5, u"unknown action " + press_.Action);
            ++step_;
            return;
        }
        default: {
            waitingFor_ = L"the dialog to close";
            // Checked before the dialog itself, since an open message box means the action went
            // wrong. Its text is reported, or its caption if the text control is not found, and OK
            // is posted so that the box does not stay open.
            if (HWND box = ShownMessageBox()) {
                HWND prompt = GetDlgItem(box, 0xFFFF);
                Fail(u"the dialog showed a message box: " + Narrow(prompt ? TextOf(prompt) : TextOf(box)));
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            // A dialog that is only hidden counts as closed too.
            if (!IsWindow(dialog_) || !IsWindowVisible(dialog_)) done_ = true;
            return;
        }
        }
    }

    const NativePress& press_;
    const ULONGLONG started_;
    int step_ = 0;
    HWND dialog_ = nullptr;
    std::wstring waitingFor_;
    bool busy_ = false;
    bool done_ = false;
    std::u16string failure_;
};

LRESULT CALLBACK DriverProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        // The pointer is null until DriveNativeDialog has set it.
        if (auto* driver = reinterpret_cast<Driver*>(GetWindowLongPtrW(window, GWLP_USERDATA))) driver->Tick();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void DriveNativeDialog(const NativePress& press) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DriverProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = DriverClass;
    // On a second call the class already exists and this fails, which does not matter: the window
    // is created from the first registration.
    RegisterClassExW(&windowClass);
    // A window for the timer only, with no place on the screen.
    HWND timer = CreateWindowExW(0, DriverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                 nullptr);
    if (!timer) throw VbError(5, u"cannot create the driver's window");
    Driver driver(press);
    // Stored before the timer starts, so that the first tick already finds its driver.
    SetWindowLongPtrW(timer, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&driver));
    SetTimer(timer, 1, TickMilliseconds, nullptr);
    MSG message{};
    while (!driver.Done() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The window holds a pointer to the local driver, so it goes before the function returns or
    // throws.
    KillTimer(timer, 1);
    DestroyWindow(timer);
    if (!driver.Failure().empty()) throw VbError(5, driver.Failure());
}

}  // namespace tavrolin::comhost
