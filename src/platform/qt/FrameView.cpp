#include "platform/qt/ControlViews.h"

#include <QGroupBox>

namespace tavrolin::qt {
namespace {

class FrameView : public ControlView {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override { return new QGroupBox(parent); }
    void ShowCaption(const forms::Control& control, QWidget& widget) const override {
        static_cast<QGroupBox&>(widget).setTitle(ToQ(control.Caption()));
        ControlView::ShowCaption(control, widget);
    }
    bool HoldsControls() const override { return true; }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::Frame>() {
    static const FrameView view;
    return view;
}

}  // namespace tavrolin::qt
