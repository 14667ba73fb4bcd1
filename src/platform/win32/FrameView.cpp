#include "platform/win32/CaptionedView.h"
#include "platform/win32/ControlViews.h"

namespace tavrolin::win32 {
namespace {

// A frame: a group box, kept below the controls it holds.
class FrameView : public CaptionedView {
public:
    HWND Create(const forms::Control&, HWND parent, const RECT& rect, int id) const override {
        return CreateChild(L"BUTTON", BS_GROUPBOX, parent, rect, id);
    }
    bool HoldsControls() const override { return true; }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::Frame>() {
    static const FrameView view;
    return view;
}

}  // namespace tavrolin::win32
