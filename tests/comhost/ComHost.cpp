// A host that plays the IDE for Tavrolin.dll: it creates Tavrolin.Connect through COM, as the
// IDE does after the DLL is registered, and hands it the built-in host's IDE over one module file,
// reached only through IDispatch. It connects, clicks the add-in's menu button, presses a button
// of the dialog with the options of `generate`, disconnects and saves the module.
//   comhost MODE FILE LINE BUTTON [--clipboard OUT] [--history FILE] -- OPTION...
//   comhost MODE FILE LINE ACTION --native [--shift] [--no-main-window] [--history FILE] -- FIELD=TEXT...
// MODE: the connect mode, 0 (after start-up) or 1 (at start-up: OnStartupComplete follows).
// BUTTON: cmdInsert or cmdCopy, pressed through the DLL of the tests (the dialog on windows
// without a screen). --clipboard writes what Copy put on the clipboard (UTF-8) to OUT;
// --history checks that FILE is written on disconnection, not before. Prints the dialog's
// message boxes; exits 0 when everything went as the IDE expects, 1 otherwise.
// --native: the DLL users have, its dialog in native windows driven with window messages on the
// host's own message loop (NativeDialog.h): each FIELD the caption of a box's label, ACTION
// cmdInsert, cmdCopy, Enter or Escape, --shift Shift held on the click. The host's main window
// is the IDE's (VBE.MainWindow.hWnd), and owns the dialog; --no-main-window: the VBE has no
// MainWindow, and the dialog is owned by the add-in's own window.

#include <initguid.h>

#include "Tavrolin_h.h"

#include "HostIde.h"
#include "NativeDialog.h"

#include "base/PathText.h"
#include "base/Utf8.h"
#include "base/VbError.h"
#include "platform/com/ComError.h"
#include "platform/com/ComValues.h"
#include "platform/vbhost/Host.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <shellapi.h>
#include <windows.h>
#include <wrl/client.h>

using namespace tavrolin;
using Microsoft::WRL::ComPtr;

namespace {

struct Scenario {
    int Mode = 0;
    std::filesystem::path File;
    std::int32_t Line = 1;
    std::u16string Button;
    std::filesystem::path Clipboard;
    std::filesystem::path History;
    std::string Options;  // line-feed separated, UTF-8
    bool Native = false;
    bool Shift = false;
    bool MainWindow = true;
    std::vector<std::u16string> Fields;
};

Scenario ParseArgs(int argc, wchar_t** argv) {
    if (argc < 5) throw VbError(5, u"usage: comhost MODE FILE LINE BUTTON [--clipboard OUT] [--history FILE] -- OPTION...");
    Scenario s;
    s.Mode = std::stoi(argv[1]);
    s.File = argv[2];
    s.Line = std::stoi(argv[3]);
    s.Button = reinterpret_cast<const char16_t*>(argv[4]);
    int at = 5;
    for (; at < argc && std::wstring(argv[at]) != L"--"; ++at) {
        const std::wstring flag = argv[at];
        if (flag == L"--native") s.Native = true;
        else if (flag == L"--shift") s.Shift = true;
        else if (flag == L"--no-main-window") s.MainWindow = false;
        else if (at + 1 >= argc) throw VbError(5, u"an option without its value");
        else if (flag == L"--clipboard") s.Clipboard = argv[++at];
        else if (flag == L"--history") s.History = argv[++at];
        else throw VbError(5, u"unknown option");
    }
    for (++at; at < argc; ++at) {
        const auto* arg = reinterpret_cast<const char16_t*>(argv[at]);
        s.Options += ToUtf8(arg) + "\n";
        s.Fields.emplace_back(arg);
    }
    return s;
}

void Check(bool condition, const char* what) {
    if (!condition) throw VbError(5, FromUtf8(std::string("the host saw otherwise: ") + what));
}

std::vector<std::u16string> Buttons(const vbhost::Host& host) { return host.ButtonCaptions(u"Add-Ins"); }

template <typename Function>
Function DllFunction(const char* name) {
    const HMODULE dll = ::GetModuleHandleW(L"Tavrolin.dll");
    Check(dll != nullptr, "Tavrolin.dll loaded in process");
    auto* function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(dll, name)));
    Check(function != nullptr, name);
    return function;
}

// The IDE's main window: a top-level window of the host's, shown.
HWND MakeMainWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"comhost.MainWindow";
    ::RegisterClassExW(&windowClass);
    HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"Host IDE", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                    nullptr, nullptr, windowClass.hInstance, nullptr);
    Check(window != nullptr, "the main window made");
    ::ShowWindow(window, SW_SHOW);
    return window;
}

// The native dialog's press: FIELD=TEXT arguments to its boxes.
void PressNativeDialog(const Scenario& s, HWND owner) {
    comhost::NativePress press;
    for (const std::u16string& field : s.Fields) {
        const std::size_t equals = field.find(u'=');
        if (equals == std::u16string::npos) throw VbError(5, u"a field without its text: " + field);
        press.Fields.emplace_back(field.substr(0, equals), field.substr(equals + 1));
    }
    press.Action = s.Button;
    press.Shift = s.Shift;
    press.Owner = owner;
    comhost::DriveNativeDialog(press);
}

void WriteUtf8(const std::filesystem::path& file, const std::u16string& text) {
    std::ofstream out(file, std::ios::binary);
    out << ToUtf8(text);
    Check(static_cast<bool>(out), "the clipboard file written");
}

int Run(const Scenario& s) {
    vbhost::Host host;
    host.Open(s.File);
    host.PutCaretOnFileLine(s.Line);

    CLSID clsid{};
    com::ThrowIfFailed(::CLSIDFromProgID(L"Tavrolin.Connect", &clsid), "CLSIDFromProgID");
    ComPtr<IDTExtensibility2> addin;
    com::ThrowIfFailed(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDTExtensibility2,
                                          reinterpret_cast<void**>(addin.GetAddressOf())),
                       "CoCreateInstance");
    // IDispatch through the type library, with the add-in interface's dispatch identifiers.
    const std::pair<const wchar_t*, DISPID> dispatchIds[] = {
        {L"OnConnection", 1}, {L"OnDisconnection", 2}, {L"OnAddInsUpdate", 3}, {L"OnStartupComplete", 4},
        {L"OnBeginShutdown", 5}};
    for (const auto& [name, expected] : dispatchIds) {
        DISPID id = DISPID_UNKNOWN;
        auto* wide = const_cast<LPOLESTR>(name);
        com::ThrowIfFailed(addin->GetIDsOfNames(IID{}, &wide, 1, LOCALE_USER_DEFAULT, &id), "GetIDsOfNames");
        Check(id == expected, "the dispatch identifiers of the add-in interface");
    }
    // The native dialog needs a screen, which the tests of the DLL without one do not have.
    HWND mainWindow = s.Native && s.MainWindow ? MakeMainWindow() : nullptr;
    ComPtr<IDispatch> vbe;
    vbe.Attach(comhost::DispatchOfVbe(host.Vbe(), mainWindow));
    ComPtr<IDispatch> addInObject;
    addInObject.Attach(comhost::DispatchOfAddIn());
    com::SafeArray custom = com::SafeArray::EmptyVariants();

    if (s.Mode == 1) {
        com::ThrowIfFailed(addin->OnConnection(vbe.Get(), ext_cm_Startup, addInObject.Get(), custom.Address()),
                           "OnConnection");
        Check(Buttons(host).empty(), "no menu button before OnStartupComplete");
        com::ThrowIfFailed(addin->OnStartupComplete(custom.Address()), "OnStartupComplete");
    } else {
        com::ThrowIfFailed(addin->OnConnection(vbe.Get(), ext_cm_AfterStartup, addInObject.Get(), custom.Address()),
                           "OnConnection");
    }
    Check(Buttons(host) == std::vector<std::u16string>{u"&Tavrolin"}, "the menu button &Tavrolin on Add-Ins");
    Check(host.ClickButton(u"Add-Ins", u"&Tavrolin"), "the menu button's Click reaches the add-in");

    std::u16string boxes;
    if (s.Native) {
        PressNativeDialog(s, mainWindow);
    } else {
        using Press = HRESULT(STDAPICALLTYPE*)(const char*, const wchar_t*, BSTR*);
        com::Bstr shown;
        const HRESULT pressed = DllFunction<Press>("TavrolinPressDialog")(
            s.Options.c_str(), reinterpret_cast<const wchar_t*>(s.Button.c_str()), shown.Out());
        boxes = com::TextOf(shown.Get());
        if (FAILED(pressed)) throw VbError(com::ErrorOf(pressed, "").Number(), boxes);
        std::fputs(ToUtf8(boxes).c_str(), stdout);
    }

    if (!s.History.empty()) Check(!std::filesystem::exists(s.History), "no history file before disconnection");
    com::ThrowIfFailed(addin->OnDisconnection(ext_dm_UserClosed, custom.Address()), "OnDisconnection");
    Check(Buttons(host).empty(), "the menu button removed on disconnection");
    if (!s.History.empty()) Check(std::filesystem::exists(s.History), "the history file written on disconnection");

    if (!s.Clipboard.empty()) {
        using Text = HRESULT(STDAPICALLTYPE*)(BSTR*);
        com::Bstr text;
        com::ThrowIfFailed(DllFunction<Text>("TavrolinClipboardText")(text.Out()), "TavrolinClipboardText");
        WriteUtf8(s.Clipboard, com::TextOf(text.Get()));
    }
    host.SaveModified();
    if (mainWindow) ::DestroyWindow(mainWindow);
    return boxes.empty() ? 0 : 2;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    int status = 1;
    try {
        status = Run(ParseArgs(argc, argv));
    } catch (...) {
        const VbError error = CurrentError();
        std::fprintf(stderr, "comhost: error %d: %s\n", static_cast<int>(error.Number()), ToUtf8(error.Description()).c_str());
    }
    ::CoUninitialize();
    ::LocalFree(argv);
    return status;
}
