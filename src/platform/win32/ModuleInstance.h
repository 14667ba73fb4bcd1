#pragma once

#include <windows.h>

namespace tavrolin::win32 {

// The module (program or DLL) this code is linked into: its window classes are registered there.
HINSTANCE ModuleInstance();

}  // namespace tavrolin::win32
