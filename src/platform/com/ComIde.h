#pragma once

#include "vbide/VBIDE.h"

#include <memory>

#include <oaidl.h>
#include <windows.h>

namespace tavrolin::com {

// The IDE's root object, reached through its IDispatch by the names of its members: the
// VBE, its projects, components, code modules, code panes and members, the command bars and
// the events of a command bar button. A failing call throws VbError with the IDE's number and
// text. `vbe` may not be null (error 91).
std::shared_ptr<vbide::VBE> IdeOverDispatch(IDispatch* vbe);

// The IDE's main window, VBE.MainWindow.hWnd (a Long), which the add-in's windows belong to; null
// when the IDE gives no such member, no window there, or the call fails.
HWND MainWindowOf(IDispatch* vbe);

// The IDE's object for the loaded add-in, kept referenced for as long as it is held.
std::shared_ptr<vbide::AddIn> AddInOverDispatch(IDispatch* addIn);

// The IDE's dispinterface of a command bar control's events, whose Click (DISPID 1) takes the
// control, handled and CancelDefault (both by reference): _dispCommandBarControlEvents of the
// IDE's extensibility library.
inline constexpr IID kCommandBarControlEventsIid = {
    0x0002E131, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr DISPID kClickDispId = 1;

}  // namespace tavrolin::com
