#pragma once

#include "platform/qt/ControlView.h"

namespace tavrolin::qt {

// The view of each kind of control, one per file.
const ControlView& TheLabelView();
const ControlView& TheFrameView();
const ControlView& TheTextBoxView();
const ControlView& TheComboBoxView();
const ControlView& TheCheckBoxView();
const ControlView& TheOptionButtonView();
const ControlView& TheCommandButtonView();

}  // namespace tavrolin::qt
