// Tavrolin.dll's entry points: the COM server's exports, and the one choice of the windows and
// the clipboard the add-in's dialog runs on.

#include "comserver/ClassFactory.h"
#include "comserver/HeadlessDriver.h"
#include "comserver/Registration.h"
#include "comserver/ServerModule.h"

#include "base/Utf8.h"
#include "platform/com/ComError.h"
#include "platform/com/ComValues.h"
#ifdef TAVROLIN_HEADLESS_DIALOG
#include "platform/forms/HeadlessClipboard.h"
#include "platform/forms/HeadlessWindowSystem.h"
#else
#include "platform/win32/SystemClipboard.h"
#include "platform/win32/Win32WindowSystem.h"
#endif

#include <string>
#include <vector>

#include <windows.h>

namespace tavrolin::comserver {

namespace {

#ifdef TAVROLIN_HEADLESS_DIALOG
// The dialog's windows without a screen, driven by TavrolinPressDialog: the build of the DLL for
// a host that stands in for the user.
forms::HeadlessWindowSystem& Windows() {
    static forms::HeadlessWindowSystem windows;
    return windows;
}

forms::HeadlessClipboard& SystemClipboard() {
    static forms::HeadlessClipboard clipboard;
    return clipboard;
}
#else
// The dialog in native windows, made on the thread of the IDE that creates the add-in and owned
// by the IDE's main window once the add-in is connected; Copy puts its text on the system
// clipboard.
win32::Win32WindowSystem& Windows() {
    static win32::Win32WindowSystem windows;
    return windows;
}

win32::SystemClipboard& SystemClipboard() {
    static win32::SystemClipboard clipboard;
    return clipboard;
}
#endif

}  // namespace

std::shared_ptr<AddinModule> MakeAddinModule() {
    return std::make_shared<AddinModule>(Windows(), SystemClipboard(), ProgramStart{vbSModeAutomation, {}});
}

#ifdef TAVROLIN_HEADLESS_DIALOG
void UseMainWindow(HWND) {}
#else
void UseMainWindow(HWND window) { Windows().SetOwner(window); }
#endif

}  // namespace tavrolin::comserver

using namespace tavrolin;

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    return TRUE;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    return comserver::GetClassObject(clsid, iid, object);
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return comserver::ServerModule::Instance().CanUnload() ? S_OK : S_FALSE;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() { return comserver::RegisterServer(); }

__declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer() { return comserver::UnregisterServer(); }

// regsvr32 /i (after DllRegisterServer) lists the add-in in the IDE's add-in list, as the program
// started on its own does: "Tavrolin.Connect=0", or 1 when the command line is exactly "1", an
// entry already there kept; regsvr32 /u /i removes it. Every other line stays.
__declspec(dllexport) HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR commandLine) {
    try {
        if (!install) return RemoveFromIni() ? S_OK : E_FAIL;
        std::u16string state = commandLine ? reinterpret_cast<const char16_t*>(commandLine) : u"";
        AddToIni(state);
        return S_OK;
    } catch (...) {
        return com::ResultOf(CurrentError());
    }
}

#ifdef TAVROLIN_HEADLESS_DIALOG
// The shown dialog's controls take the options of `generate` (UTF-8, separated by line feeds)
// and `button` is pressed; `shown` receives the message boxes it showed, or on failure the
// error's text. For a host that stands in for the user while the dialog has no screen.
__declspec(dllexport) HRESULT STDAPICALLTYPE TavrolinPressDialog(const char* options, const wchar_t* button,
                                                                BSTR* shown) {
    if (!options || !button || !shown) return E_POINTER;
    *shown = nullptr;
    try {
        std::vector<std::string> args;
        std::string rest = options;
        for (std::size_t at = 0; at <= rest.size();) {
            const std::size_t end = std::min(rest.find('\n', at), rest.size());
            if (end > at) args.push_back(rest.substr(at, end - at));
            at = end + 1;
        }
        const std::u16string text = comserver::PressHeadlessDialog(
            comserver::Windows(), args, std::u16string(reinterpret_cast<const char16_t*>(button)));
        *shown = com::Bstr(text).Release();
        return S_OK;
    } catch (...) {
        const VbError error = CurrentError();
        try {
            *shown = com::Bstr(error.Description()).Release();
        } catch (...) {
        }
        return com::ResultOf(error);
    }
}

// What Copy last put on the clipboard of the dialog without a screen.
__declspec(dllexport) HRESULT STDAPICALLTYPE TavrolinClipboardText(BSTR* text) {
    if (!text) return E_POINTER;
    try {
        *text = com::Bstr(comserver::SystemClipboard().Text()).Release();
        return S_OK;
    } catch (...) {
        return com::ResultOf(CurrentError());
    }
}

#endif

}  // extern "C"
