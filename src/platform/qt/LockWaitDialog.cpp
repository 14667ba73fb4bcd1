#include "platform/qt/LockWaitDialog.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>

namespace tavrolin::qt {

namespace {

constexpr std::chrono::milliseconds kShowAfter{1'000};

QString WaitText(const LockWaitState& state) {
    const std::chrono::milliseconds remaining =
        state.Limit > state.Waited ? state.Limit - state.Waited : std::chrono::milliseconds(0);
    const auto left = std::chrono::ceil<std::chrono::seconds>(remaining);
    return QStringLiteral("Waiting for %1, which another program is writing.\n\nGiving up in %2 s.")
        .arg(QString::fromStdString(DescribeLockWait(state)))
        .arg(left.count());
}

}  // namespace

LockWaitDialog::~LockWaitDialog() = default;

bool LockWaitDialog::Waiting(const LockWaitState& state) {
    if (state.Waited < kShowAfter) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    if (!window_) {
        window_ = std::make_unique<QProgressDialog>(WaitText(state), QStringLiteral("Cancel"), 0, 0, parent_.data());
        window_->setObjectName(QStringLiteral("LockWaitDialog"));
        window_->setWindowTitle(QStringLiteral("Tavrolin"));
        window_->setWindowModality(Qt::ApplicationModal);
        window_->setAutoClose(false);
        window_->setAutoReset(false);
        window_->setMinimumDuration(0);
        window_->show();
    } else {
        window_->setLabelText(WaitText(state));
    }
    // Only the modal window takes input now.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return window_ && !window_->wasCanceled();
}

void LockWaitDialog::Ended() { window_.reset(); }

}  // namespace tavrolin::qt
