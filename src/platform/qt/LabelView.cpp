#include "platform/forms/AccessKey.h"
#include "platform/qt/ControlViews.h"

#include <QLabel>

namespace tavrolin::qt {
namespace {

// A label: its caption is its text, not its name; it names the box it stands in front of.
class LabelView : public ControlView {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override { return new QLabel(parent); }
    void ShowCaption(const forms::Control& control, QWidget& widget) const override {
        static_cast<QLabel&>(widget).setText(ToQ(control.Caption()));  // Qt marks access keys with '&' too
    }
    bool FitsCaption() const override { return true; }
    // A label's access key reaches the control after it; as its buddy Qt underlines the key.
    void LinkToNext(const forms::Control& control, QWidget& widget, const forms::Control& next,
                    QWidget& nextWidget) const override {
        static_cast<QLabel&>(widget).setBuddy(&nextWidget);
        if (next.Caption().empty()) nextWidget.setAccessibleName(ToQ(forms::DisplayCaption(control.Caption())));
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::Label>() {
    static const LabelView view;
    return view;
}

}  // namespace tavrolin::qt
