#include "platform/win32/DialogFont.h"

#include <cmath>

namespace tavrolin::win32 {

DialogFont::DialogFont(double dpiY) : font_(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) {
    HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTW face{};
    if (systemDpi <= 0 || std::lround(dpiY) == systemDpi || !GetObjectW(font_, sizeof face, &face)) return;
    face.lfHeight = static_cast<LONG>(std::lround(face.lfHeight * dpiY / systemDpi));
    if (HFONT scaled = CreateFontIndirectW(&face)) {
        font_ = scaled;
        owned_ = true;
    }
}

DialogFont::~DialogFont() {
    if (owned_) DeleteObject(font_);
}

}  // namespace tavrolin::win32
