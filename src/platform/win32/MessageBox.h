#pragma once

#include "platform/forms/WindowSystem.h"

#include <windows.h>

#include <string>

namespace tavrolin::win32 {

// MessageBoxW's flags of a VB message box style: an OK button and the style's icon (VB's values
// are the system's), modal to its owner, or to the thread without one.
UINT MessageBoxFlags(forms::VbMsgBoxStyle style, bool owned);

// A prompt as MessageBoxW shows its lines: every break CR LF (VB prompts break with CR LF, or
// with lone CRs as in the error report).
std::u16string MessageBoxText(const std::u16string& prompt);

// A modal message box over `owner` (may be null), titled "Tavrolin" when `title` is empty.
forms::VbMsgBoxResult ShowMessageBox(HWND owner, const std::u16string& prompt, forms::VbMsgBoxStyle style,
                                     const std::u16string& title);

}  // namespace tavrolin::win32
