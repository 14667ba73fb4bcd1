#pragma once

#include "platform/win32/ControlView.h"

namespace tavrolin::win32 {

// The view of each kind of control, one per file.
template <forms::ControlKind Kind>
const ControlView& TheView();

}  // namespace tavrolin::win32
