#pragma once

#include "platform/forms/WindowSystem.h"

#include <string>

class QWidget;

namespace tavrolin::qt {

// A modal VB-style message box: the icon from the style (16 critical, 32 question, 48 warning,
// 64 information), an OK button, the title ("Tavrolin" when empty). Returns vbOK.
forms::VbMsgBoxResult ShowMessageBox(QWidget* parent, const std::u16string& prompt, forms::VbMsgBoxStyle style,
                            const std::u16string& title);

}  // namespace tavrolin::qt
