#pragma once

#include "platform/os/LockWait.h"

#include <QPointer>
#include <QProgressDialog>

#include <memory>

class QWidget;

namespace tavrolin::qt {

// A lock's wait on the window's thread, in short steps: the windows go on repainting (no user
// input reaches them meanwhile), and after a second a modal window "LockWaitDialog" says what is
// waited for and until when, with Cancel, which stops the wait.
class LockWaitDialog : public LockWaitView {
public:
    explicit LockWaitDialog(QWidget* parent = nullptr) : parent_(parent) {}
    ~LockWaitDialog() override;

    bool Waiting(const LockWaitState& state) override;
    void Ended() override;

private:
    QPointer<QWidget> parent_;
    std::unique_ptr<QProgressDialog> window_;
};

}  // namespace tavrolin::qt
