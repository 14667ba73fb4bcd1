#pragma once

#include "platform/qt/ControlView.h"

namespace tavrolin::qt {

// The view of each kind of control, one per file.
template <forms::ControlKind Kind>
const ControlView& TheView();

}  // namespace tavrolin::qt
