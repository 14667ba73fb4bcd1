#pragma once

#include <string>
#include <utility>
#include <vector>

#include <windows.h>

namespace tavrolin::comhost {

// What the host does at the add-in's dialog in native windows, as a user would.
struct NativePress {
    // Each box's text, by the caption of the label before it, without its '&' ("Data Type").
    std::vector<std::pair<std::u16string, std::u16string>> Fields;
    // cmdInsert or cmdCopy (clicked), Enter or Escape (pressed on the focused box).
    std::u16string Action;
    // Shift held on the click.
    bool Shift = false;
    // The window the dialog must belong to: the IDE's main window, or null for the add-in's own
    // hidden one.
    HWND Owner = nullptr;
};

// Drives the shown dialog on this thread's plain message loop (GetMessage, TranslateMessage,
// DispatchMessage: the loop the IDE runs, with no IsDialogMessage): finds it by its title, checks
// its owner and that Tab moves the focus from the Name box to the next box, fills the boxes, does
// the action and runs until the dialog is gone. Every wait is bounded. Throws VbError naming what
// went otherwise, or the text of a message box the dialog showed.
void DriveNativeDialog(const NativePress& press);

}  // namespace tavrolin::comhost
