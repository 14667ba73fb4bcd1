#pragma once

#include "platform/forms/FormDesign.h"
#include "platform/forms/Twips.h"

#include <windows.h>

namespace tavrolin::win32 {

// Twips (1440 to the inch) to pixels at the given dots per inch.
struct TwipScale : forms::TwipScale {
    RECT Rect(const forms::TwipRect& rect) const;
};

// The scale of the monitor that holds `window` (the primary monitor when it is null): its own
// DPI where the system tells it per monitor, else the system's.
TwipScale MonitorTwipScale(HWND window);

}  // namespace tavrolin::win32
