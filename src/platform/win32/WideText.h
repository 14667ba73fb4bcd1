#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tavrolin::win32 {

// The wide-character API's UTF-16 text and ours are the same code units.
inline const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// The text of a window (a control's text, a caption).
std::u16string WindowText(HWND window);

}  // namespace tavrolin::win32
