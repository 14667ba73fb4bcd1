#pragma once

#include "platform/win32/ControlView.h"

namespace tavrolin::win32 {

// The view of each kind of control, one per file.
const ControlView& TheLabelView();
const ControlView& TheFrameView();
const ControlView& TheTextBoxView();
const ControlView& TheComboBoxView();
const ControlView& TheCheckBoxView();
const ControlView& TheOptionButtonView();
const ControlView& TheCommandButtonView();

}  // namespace tavrolin::win32
