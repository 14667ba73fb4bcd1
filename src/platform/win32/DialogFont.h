#pragma once

#include <windows.h>

namespace tavrolin::win32 {

// The system's dialog font (the default font of dialog boxes) at `dpiY`: the stock font itself
// at the system's DPI, else a font of the same face scaled to it, which the object owns.
class DialogFont {
public:
    explicit DialogFont(double dpiY);
    ~DialogFont();
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    HFONT Handle() const { return font_; }

private:
    HFONT font_ = nullptr;
    bool owned_ = false;
};

}  // namespace tavrolin::win32
