#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace tavrolin::testing {

// Once a message box is up, presses its `button`, as the user does, and records the box's object
// name in `name` when given; gives up after `tries` looks 10 ms apart.
inline void AnswerMessageBox(QMessageBox::StandardButton button, QString* name, int tries = 500) {
    QTimer::singleShot(10, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0) AnswerMessageBox(button, name, tries - 1);
            return;
        }
        if (name) *name = box->objectName();
        box->button(button)->click();
    });
}

inline void AnswerMessageBox(QMessageBox::StandardButton button) { AnswerMessageBox(button, nullptr); }

}  // namespace tavrolin::testing
