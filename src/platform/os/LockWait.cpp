#include "platform/os/LockWait.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace tavrolin {

namespace {

constexpr std::chrono::milliseconds kDefaultLimit{30'000};
constexpr std::chrono::milliseconds kTellAfter{1'000};

thread_local LockWaitView* installed = nullptr;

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
    std::string text = "the lock on \"" + state.File.string() + "\"";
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

LockWaitScope::LockWaitScope(LockWaitView& view) : previous_(installed) { installed = &view; }

LockWaitScope::~LockWaitScope() { installed = previous_; }

LockWaitView* LockWaitScope::Current() { return installed; }

}  // namespace tavrolin
