#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tavrolin {

// The process that holds a lock, where the system tells it.
struct LockHolder {
    pid_t Pid = 0;
    std::string Command;  // its /proc/PID/comm, or empty
};

// A FileLock waiting for another holder of its lock.
struct LockWaitState {
    std::filesystem::path File;
    std::optional<LockHolder> Holder;  // looked up once the wait has lasted a second
    std::chrono::milliseconds Waited{0};
    std::chrono::milliseconds Limit{0};
};

// Shows a lock's wait. Waiting is called every few milliseconds while it lasts, on the waiting
// thread; false stops the wait (the lock then fails). Ended is called once the wait is over,
// whichever way it ended, when Waiting was called at all.
class LockWaitView {
public:
    virtual ~LockWaitView() = default;
    virtual bool Waiting(const LockWaitState& state) = 0;
    virtual void Ended() {}
};

// How long a lock is waited for: TAVROLIN_LOCK_TIMEOUT in seconds (a fraction allowed, 0 for not
// at all), else 30 s.
std::chrono::milliseconds LockWaitLimit();

// "the lock on "FILE", held by process PID (COMMAND)", as the messages of a wait name it.
std::string DescribeLockWait(const LockWaitState& state);

// Tells the wait once on `out`, when it has lasted a second: what is waited for and for how long
// at most. The view of a thread that has none installed writes on standard error.
class StreamLockWaitView : public LockWaitView {
public:
    explicit StreamLockWaitView(std::ostream& out) : out_(out) {}
    bool Waiting(const LockWaitState& state) override;

private:
    std::ostream& out_;
    bool told_ = false;
};

// The wait of one lock, shown through the thread's view (standard error when none installed).
class LockWaiter {
public:
    explicit LockWaiter(std::filesystem::path file);
    ~LockWaiter();
    LockWaiter(const LockWaiter&) = delete;
    LockWaiter& operator=(const LockWaiter&) = delete;

    std::chrono::milliseconds Waited() const;
    // Tells the view of the wait and pauses a step, a little longer each time; raises VbError 70
    // ("nothing was changed") once the wait reaches LockWaitLimit() or the view stops it.
    void Pause(const std::optional<LockHolder>& holder);

private:
    std::filesystem::path file_;
    StreamLockWaitView standardError_;
    LockWaitView& view_;
    bool shown_ = false;
    std::chrono::milliseconds limit_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::milliseconds pause_{1};
};

// Installs `view` for the locks this thread takes while the scope lasts; scopes nest.
class LockWaitScope {
public:
    explicit LockWaitScope(LockWaitView& view);
    ~LockWaitScope();
    LockWaitScope(const LockWaitScope&) = delete;
    LockWaitScope& operator=(const LockWaitScope&) = delete;

    // The view installed for this thread, or null.
    static LockWaitView* Current();

private:
    LockWaitView* previous_;
};

}  // namespace tavrolin
