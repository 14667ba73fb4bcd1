#include "platform/win32/ControlView.h"

#include "platform/win32/ControlViews.h"
#include "platform/win32/ModuleInstance.h"

namespace tavrolin::win32 {

using forms::Property;

const ControlView& ViewOf(const forms::Control& control) {
    static const auto views = forms::PerKind([](auto kind) { return &TheView<decltype(kind)::value>(); });
    return *views[static_cast<std::size_t>(control.Kind())];
}

void ShowProperty(const forms::Control& control, HWND window, Property property) {
    switch (property) {
    case Property::Caption: ViewOf(control).ShowCaption(control, window); break;
    case Property::Enabled: EnableWindow(window, control.Enabled()); break;
    case Property::Visible: ShowWindow(window, control.Visible() ? SW_SHOWNA : SW_HIDE); break;
    default: ViewOf(control).Show(control, window, property); break;
    }
}

void ShowControl(const forms::Control& control, HWND window) {
    for (Property property : {Property::Caption, Property::List, Property::Text, Property::Value, Property::Enabled,
                              Property::Visible, Property::Role})
        ShowProperty(control, window, property);
}

HWND CreateChild(const wchar_t* className, DWORD style, HWND parent, const RECT& rect, int id, DWORD exStyle) {
    return CreateWindowExW(exStyle, className, L"", WS_CHILD | style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           ModuleInstance(), nullptr);
}

}  // namespace tavrolin::win32
