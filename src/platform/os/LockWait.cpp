#include "platform/os/LockWait.h"

#include "base/PathText.h"
#include "base/Utf8.h"
#include "base/VbError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace tavrolin {

namespace {

constexpr std::chrono::milliseconds kDefaultLimit{30'000};
constexpr std::chrono::milliseconds kTellAfter{1'000};
constexpr std::chrono::milliseconds kLongestPause{50};

thread_local LockWaitView* installed = nullptr;

std::string Seconds(std::chrono::milliseconds duration) {
    std::string text = std::to_string(static_cast<double>(duration.count()) / 1000);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

}  // namespace

std::chrono::milliseconds LockWaitLimit() {
    const char* text = std::getenv("TAVROLIN_LOCK_TIMEOUT");
    if (!text || !*text) return kDefaultLimit;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (*end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > 1e9) return kDefaultLimit;
    return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
}

std::string DescribeLockWait(const LockWaitState& state) {
    std::string text = "the lock on \"" + PathToUtf8(state.File) + "\"";
    if (state.Holder) {
        text += ", held by process " + std::to_string(state.Holder->Pid);
        if (!state.Holder->Command.empty()) text += " (" + state.Holder->Command + ")";
    }
    return text;
}

bool StreamLockWaitView::Waiting(const LockWaitState& state) {
    if (told_ || state.Waited < kTellAfter) return true;
    told_ = true;
    const double limit = static_cast<double>(state.Limit.count()) / 1000;
    out_ << "tavrolin: waiting for " << DescribeLockWait(state) << "; giving up after " << limit
         << " s (TAVROLIN_LOCK_TIMEOUT)" << std::endl;
    return true;
}

LockWaiter::LockWaiter(std::filesystem::path file)
    : file_(std::move(file)), standardError_(std::cerr), view_(installed ? *installed : standardError_),
      limit_(LockWaitLimit()), start_(std::chrono::steady_clock::now()) {}

LockWaiter::~LockWaiter() {
    if (shown_) view_.Ended();
}

std::chrono::milliseconds LockWaiter::Waited() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
}

void LockWaiter::Pause(const std::optional<LockHolder>& holder) {
    const LockWaitState state{file_, holder, Waited(), limit_};
    if (state.Waited >= limit_)
        throw VbError(vberr::PermissionDenied, FromUtf8("Gave up after " + Seconds(limit_) + " s waiting for " +
                                                        DescribeLockWait(state) + "; nothing was changed"));
    shown_ = true;
    if (!view_.Waiting(state))
        throw VbError(vberr::PermissionDenied,
                      FromUtf8("Stopped waiting for " + DescribeLockWait(state) + "; nothing was changed"));
    std::this_thread::sleep_for(pause_);
    pause_ = std::min(pause_ * 2, kLongestPause);
}

LockWaitScope::LockWaitScope(LockWaitView& view) : previous_(installed) { installed = &view; }

LockWaitScope::~LockWaitScope() { installed = previous_; }

LockWaitView* LockWaitScope::Current() { return installed; }

}  // namespace tavrolin
