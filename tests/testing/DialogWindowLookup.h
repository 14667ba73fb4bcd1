#pragma once

#include <QApplication>
#include <QWidget>

namespace tavrolin {

// The add-in's dialog window while it is shown, or null.
inline QWidget* Dialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("frmTavrolin") && widget->isVisible()) return widget;
    return nullptr;
}

// A control of the shown dialog by its name, or null.
template <class T>
T* DialogControl(const char* name) {
    QWidget* dialog = Dialog();
    return dialog ? dialog->findChild<T*>(QLatin1String(name)) : nullptr;
}

}  // namespace tavrolin
