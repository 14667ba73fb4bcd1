#include "platform/win32/Twips.h"

namespace tavrolin::win32 {
namespace {

// GetDpiForMonitor (Windows 8.1 and later), looked up so that the program still starts on
// Windows 7; only the system folder is searched for its library.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

GetDpiForMonitorFunction DpiForMonitor() {
    static const GetDpiForMonitorFunction function = [] {
        HMODULE library = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return library ? reinterpret_cast<GetDpiForMonitorFunction>(
                             reinterpret_cast<void*>(GetProcAddress(library, "GetDpiForMonitor")))
                       : nullptr;
    }();
    return function;
}

}  // namespace

RECT TwipScale::Rect(const forms::TwipRect& rect) const {
    const int left = X(rect.Left);
    const int top = Y(rect.Top);
    return {left, top, left + X(rect.Width), top + Y(rect.Height)};
}

TwipScale MonitorTwipScale(HWND window) {
    HMONITOR monitor = window ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                              : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    UINT x = 0;
    UINT y = 0;
    constexpr int EffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    if (const auto function = DpiForMonitor(); function && SUCCEEDED(function(monitor, EffectiveDpi, &x, &y)) && x && y)
        return {static_cast<double>(x), static_cast<double>(y)};
    HDC screen = GetDC(nullptr);
    const TwipScale scale{static_cast<double>(GetDeviceCaps(screen, LOGPIXELSX)),
                          static_cast<double>(GetDeviceCaps(screen, LOGPIXELSY))};
    ReleaseDC(nullptr, screen);
    return scale;
}

}  // namespace tavrolin::win32
