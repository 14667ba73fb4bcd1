#include "platform/os/TemporaryFiles.h"

#include "platform/os/windows/WidePath.h"

#include <atomic>
#include <cwchar>
#include <mutex>
#include <windows.h>

namespace tavrolin {

namespace {

constexpr int kSlotCount = 16;
constexpr std::size_t kLongestPath = 32768;

// A slot is free (0), being filled (1) or holds a temporary file's path (2).
struct Slot {
    std::atomic<int> state{0};
    wchar_t path[kLongestPath] = {};
};

Slot slots[kSlotCount];
std::once_flag handlerInstalled;

// Runs on a thread of its own when the console ends the process; the default handler then ends
// it. The files are open for deleting, so they go when the process's handles close.
BOOL WINAPI RemoveTemporaries(DWORD) {
    for (Slot& slot : slots)
        if (slot.state.load() == 2) ::DeleteFileW(slot.path);
    return FALSE;
}

int TakeSlot(const std::wstring& path) {
    if (path.size() >= kLongestPath) return -1;
    for (int i = 0; i < kSlotCount; ++i) {
        int expected = 0;
        if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
        std::wmemcpy(slots[i].path, path.c_str(), path.size() + 1);
        slots[i].state.store(2);
        return i;
    }
    return -1;
}

// A name no other save uses at the same moment: the process, a count and the clock.
std::wstring TemporaryName(unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    wchar_t name[64];
    std::swprintf(name, 64, L"~tv%lx%x%lx.tmp", static_cast<unsigned long>(::GetCurrentProcessId()),
                  counter.fetch_add(1) + attempt, static_cast<unsigned long>(::GetTickCount() & 0xffff));
    return name;
}

}  // namespace

FileHandle TemporaryFileGuard::Create(const std::filesystem::path& folder, unsigned long& error) {
    std::call_once(handlerInstalled, [] { ::SetConsoleCtrlHandler(RemoveTemporaries, TRUE); });
    Remove();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path = folder / TemporaryName(attempt);
        const std::wstring system = SystemPath(path);
        const int slot = TakeSlot(system);
        const HANDLE file = ::CreateFileW(system.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            error = ::GetLastError();
            if (slot >= 0) slots[slot].state.store(0);
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return kNoFile;
        }
        path_ = path;
        slot_ = slot;
        return reinterpret_cast<FileHandle>(file);
    }
    error = ERROR_FILE_EXISTS;
    return kNoFile;
}

void TemporaryFileGuard::Release() {
    if (slot_ >= 0) slots[slot_].state.store(0);
    slot_ = -1;
    path_.clear();
}

void TemporaryFileGuard::Remove() {
    if (!path_.empty()) ::DeleteFileW(SystemPath(path_).c_str());
    Release();
}

}  // namespace tavrolin
