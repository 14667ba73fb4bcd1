#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace tavrolin::testing {

// Once a message box is up, presses its `button`, as the user does; gives up after `tries`
// looks 10 ms apart.
inline void AnswerMessageBox(QMessageBox::StandardButton button, int tries = 500) {
    QTimer::singleShot(10, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0) AnswerMessageBox(button, tries - 1);
            return;
        }
        box->button(button)->click();
    });
}

}  // namespace tavrolin::testing
