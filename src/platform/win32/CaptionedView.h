#pragma once

#include "platform/win32/ControlView.h"
#include "platform/win32/WideText.h"

namespace tavrolin::win32 {

// A control whose caption is its window text; the system marks access keys with '&' too.
class CaptionedView : public ControlView {
public:
    void ShowCaption(const forms::Control& control, HWND window) const override {
        SetWindowTextW(window, Wide(control.Caption()));
    }
};

// A check box, option button or command button: the model decides its state, and a click (the
// mouse, Space) goes to the model's UserClick.
template <class Model>
class ClickableView : public CaptionedView {
public:
    void Command(forms::Control& control, HWND, WORD code, const UserAction& user) const override {
        if (code != BN_CLICKED) return;
        auto& clickable = static_cast<Model&>(control);
        user(clickable, [&] { clickable.UserClick(); });
    }
};

}  // namespace tavrolin::win32
