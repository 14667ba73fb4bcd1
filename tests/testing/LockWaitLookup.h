#pragma once

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace tavrolin::testing {

// Once the window of a lock's wait is up, records its text and presses its Cancel, as the user
// does; gives up after `tries` looks 20 ms apart.
inline void CancelLockWaitWhenShown(QString* text, int tries = 500) {
    QTimer::singleShot(20, [=] {
        auto* wait = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!wait || wait->objectName() != QLatin1String("LockWaitDialog")) {
            if (tries > 0) CancelLockWaitWhenShown(text, tries - 1);
            return;
        }
        *text = wait->labelText();
        if (auto* cancel = wait->findChild<QPushButton*>()) cancel->click();
    });
}

}  // namespace tavrolin::testing
