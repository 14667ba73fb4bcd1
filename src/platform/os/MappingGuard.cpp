/*
 * Keeps a static table of address ranges that a process-wide SIGBUS handler searches when a read
 * faults. GuardMapping installs the handler on first use and claims a slot; on a hit, OnBusError
 * maps zero pages over the range and sets the slot's torn flag. MappingTorn has to be asked before
 * ReleaseMappingGuard, which frees the slot for another mapping.
 */
#include "platform/os/MappingGuard.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <signal.h>
#include <sys/mman.h>

namespace tavrolin {

namespace {

struct Slot {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::size_t> size{0};
    std::atomic<bool> torn{false};
};

// The signal handler can only reach what is static: the guarded mappings and the handler that
// was installed before.
std::array<Slot, 32> slots;
struct sigaction previous {};
std::once_flag installed;

void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& slot : slots) {
        const std::uintptr_t start = slot.start.load(std::memory_order_acquire);
        const std::size_t size = slot.size.load(std::memory_order_acquire);
        if (start == 0 || address < start || address - start >= size) continue;
        // MAP_FIXED replaces the pages at the same address, so pointers into the mapping stay
        // valid.
        if (::mmap(reinterpret_cast<void*>(start), size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            slot.torn.store(true, std::memory_order_release);
            return;  // the read is repeated on the zero pages
        }
    }
    // Not ours: the handler there was, or the default action when the read is repeated.
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr) {
        previous.sa_handler(signal);
        return;
    }
    ::sigaction(SIGBUS, &previous, nullptr);
}

bool Install() noexcept {
    bool ok = false;
    // Runs once: a second installation would save OnBusError itself as the previous handler, and
    // it would then call itself.
    std::call_once(installed, [&ok] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ok = ::sigaction(SIGBUS, &action, &previous) == 0;
        if (!ok) previous = {};
    });
    // Later calls skip the lambda and leave ok false, so the system is asked whether the handler
    // is still in place.
    struct sigaction current {};
    return ok || (::sigaction(SIGBUS, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) != 0 &&
                  current.sa_sigaction == OnBusError);
}

}  // namespace

int GuardMapping(const void* start, std::size_t size) noexcept {
    if (start == nullptr || size == 0 || !Install()) return -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        std::uintptr_t free = 0;
        if (!slots[i].start.compare_exchange_strong(free, 1, std::memory_order_acq_rel)) continue;
        // Claimed (start 1 matches no mapping); now filled in.
        slots[i].torn.store(false, std::memory_order_relaxed);
        slots[i].size.store(size, std::memory_order_release);
        // Stored last: a handler that loads this start also sees the size stored before it.
        slots[i].start.store(reinterpret_cast<std::uintptr_t>(start), std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void ReleaseMappingGuard(int slot) noexcept {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return;
    // With size 0 the slot matches no address. Start is cleared last because that lets another
    // caller claim the slot, whose new size must not be overwritten.
    slots[static_cast<std::size_t>(slot)].size.store(0, std::memory_order_release);
    slots[static_cast<std::size_t>(slot)].start.store(0, std::memory_order_release);
}

bool MappingTorn(int slot) noexcept {
    return slot >= 0 && static_cast<std::size_t>(slot) < slots.size() &&
           slots[static_cast<std::size_t>(slot)].torn.load(std::memory_order_acquire);
}

}  // namespace tavrolin
