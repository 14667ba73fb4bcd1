/*
 * Shows a check box model on a Qt check box. A click reaches the model's UserClick through
 * ClickableView, while ModelButton keeps Qt from toggling the box itself, so the tick changes only
 * when Show copies the model's Value.
 */
#include "platform/forms/CheckBox.h"
#include "platform/qt/ClickableView.h"
#include "platform/qt/ControlViews.h"

#include <QCheckBox>

namespace tavrolin::qt {
namespace {

// A check box that never changes its own state: the model decides, and the view shows it.
class CheckBoxView : public ClickableView<forms::CheckBox> {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override {
        auto* box = new ModelButton<QCheckBox>(parent);
        box->setTristate(true);
        return box;
    }
    void Show(const forms::Control& control, QWidget& widget, forms::Property property) const override {
        if (property != forms::Property::Value) return;
        // Value is the index into this table, so it must be 0, 1 or 2; 2 shows the box partially
        // checked.
        static constexpr Qt::CheckState States[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        static_cast<QCheckBox&>(widget).setCheckState(States[static_cast<const forms::CheckBox&>(control).Value()]);
    }
    bool FitsCaption() const override { return true; }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::CheckBox>() {
    static const CheckBoxView view;
    return view;
}

}  // namespace tavrolin::qt
