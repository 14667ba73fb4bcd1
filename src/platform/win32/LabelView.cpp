#include "platform/win32/CaptionedView.h"
#include "platform/win32/ControlViews.h"

namespace tavrolin::win32 {
namespace {

// A label: a static text. Made just before the box it names, it also names that box for
// assistive technology.
class LabelView : public CaptionedView {
public:
    HWND Create(const forms::Control&, HWND parent, const RECT& rect, int id) const override {
        return CreateChild(L"STATIC", SS_LEFT, parent, rect, id);
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::Label>() {
    static const LabelView view;
    return view;
}

}  // namespace tavrolin::win32
