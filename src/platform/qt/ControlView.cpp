/*
 * Routes work on a control to the shared view of its kind. Creation and the kind's own properties
 * go to that view, while Enabled and Visible are set here directly. ShowControl sends a fixed list
 * of properties through ShowProperty, the same path a single model change takes.
 */
#include "platform/qt/ControlView.h"

#include "platform/forms/AccessKey.h"
#include "platform/qt/ControlViews.h"

#include <QWidget>

namespace tavrolin::qt {

using forms::Property;

void ControlView::ShowCaption(const forms::Control& control, QWidget& widget) const {
    widget.setAccessibleName(ToQ(forms::DisplayCaption(control.Caption())));
}

const ControlView& ViewOf(const forms::Control& control) {
    // Built on the first call and then indexed by Kind, so PerKind's order must match the values
    // of ControlKind.
    static const auto views = forms::PerKind([](auto kind) { return &TheView<decltype(kind)::value>(); });
    return *views[static_cast<std::size_t>(control.Kind())];
}

QWidget* CreateControlWidget(const forms::Control& control, QWidget* parent) {
    QWidget* widget = ViewOf(control).Create(control, parent);
    QString name = ToQ(control.Name());
    // A negative index means the control is not in an array; index 2 of "Opt" gives "Opt(2)".
    if (control.Index() >= 0) name += QStringLiteral("(%1)").arg(control.Index());
    widget->setObjectName(name);
    return widget;
}

void ShowProperty(const forms::Control& control, QWidget& widget, Property property) {
    switch (property) {
    case Property::Caption: ViewOf(control).ShowCaption(control, widget); break;
    case Property::Enabled: widget.setEnabled(control.Enabled()); break;
    case Property::Visible: widget.setHidden(!control.Visible()); break;
    default: ViewOf(control).Show(control, widget, property); break;
    }
}

void ShowControl(const forms::Control& control, QWidget& widget) {
    for (Property property : {Property::Caption, Property::List, Property::Text, Property::Value, Property::Enabled,
                              Property::Visible, Property::Role})
        ShowProperty(control, widget, property);
}

}  // namespace tavrolin::qt
