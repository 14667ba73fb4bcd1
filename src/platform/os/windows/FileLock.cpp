#include "platform/os/FileLock.h"

#include "platform/os/Files.h"
#include "platform/os/LockWait.h"
#include "platform/os/windows/SystemError.h"
#include "platform/os/windows/WidePath.h"

#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <windows.h>

namespace tavrolin {

namespace {

// The file's full path as the system resolves it (links followed, short names made long) when
// it exists, else as given made full; letters folded to capitals, as the file system compares.
std::wstring LockedName(const std::filesystem::path& real) {
    std::wstring name = SystemPath(real);
    const HANDLE file = ::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        std::wstring final(MAX_PATH, L'\0');
        DWORD n = ::GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
        if (n >= final.size()) {
            final.resize(n + 1);
            n = ::GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
        }
        if (n > 0 && n < final.size()) name.assign(final.data(), n);
        ::CloseHandle(file);
    }
    if (!name.empty()) ::CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    return name;
}

// "Local\Tavrolin.lock.<128-bit hash of the name>": a mutex name holds no backslash and is
// short, while a path may be neither.
std::wstring MutexName(const std::wstring& locked) {
    std::uint64_t a = 14695981039346656037ull, b = 1099511628211ull * 31;
    for (const wchar_t c : locked) {
        a = (a ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
        b = (b + static_cast<std::uint16_t>(c) + 1) * 6364136223846793005ull;
    }
    wchar_t name[64];
    std::swprintf(name, 64, L"Local\\Tavrolin.lock.%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return name;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& file, LockMissing missing) {
    Opened unused;
    Take(file, missing, unused);
}

void FileLock::Take(const std::filesystem::path& file, LockMissing missing, Opened&) {
    const std::filesystem::path real = ResolveSymlinks(file);
    const DWORD attributes = ::GetFileAttributesW(SystemPath(real).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // A missing module: nothing to lock, the save tells it. A missing folder: the save tells it.
        if (missing == LockMissing::Skip || (error != ERROR_FILE_NOT_FOUND)) return;
    } else {
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return;
        if (attributes & FILE_ATTRIBUTE_READONLY) ThrowFileError(file, "Cannot write", EACCES);
    }
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, MutexName(LockedName(real)).c_str());
    if (!mutex) ThrowSystemError(file, "Cannot lock", ::GetLastError());
    LockWaiter wait(file);
    for (;;) {
        // Owned again by a thread that owns it already: the locks of one file nest in a thread.
        // One left by a process that ended is taken over.
        const DWORD got = ::WaitForSingleObject(mutex, 0);
        if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED) break;
        if (got == WAIT_FAILED) {
            const DWORD error = ::GetLastError();
            ::CloseHandle(mutex);
            ThrowSystemError(file, "Cannot lock", error);
        }
        try {
            wait.Pause(std::nullopt);  // the system does not tell who holds a mutex
        } catch (...) {
            ::CloseHandle(mutex);
            throw;
        }
    }
    mutex_ = mutex;
    held_ = true;
}

FileLock::~FileLock() {
    if (!mutex_) return;
    ::ReleaseMutex(static_cast<HANDLE>(mutex_));
    ::CloseHandle(static_cast<HANDLE>(mutex_));
}

}  // namespace tavrolin
