#pragma once

#include "vbide/VBIDE.h"

#include <memory>

#include <oaidl.h>
#include <windows.h>

namespace tavrolin::comhost {

// The IDE's root object as the IDE hands it to an add-in: every object below it reached only
// through IDispatch by the names of the IDE's members, answered by the built-in host's objects.
// `mainWindow`, when given, is the window of its MainWindow (a Window object, whose hWnd is a
// Long); without it the object has no MainWindow member. One reference, the caller's.
IDispatch* DispatchOfVbe(std::shared_ptr<vbide::VBE> vbe, HWND mainWindow = nullptr);
// The IDE's object for a loaded add-in (no members are asked of it).
IDispatch* DispatchOfAddIn();
// A command bar control; the Click of its events carries it.
IDispatch* DispatchOfControl(std::shared_ptr<vbide::CommandBarControl> control);

}  // namespace tavrolin::comhost
