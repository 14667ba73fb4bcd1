#include "platform/os/Files.h"

#include "platform/os/windows/FileHolders.h"
#include "platform/os/windows/SystemError.h"
#include "platform/os/windows/WidePath.h"

#include "base/PathText.h"
#include "base/Utf8.h"
#include "base/VbError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <new>
#include <thread>
#include <windows.h>

namespace tavrolin {

namespace {

HANDLE Native(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

class OpenFile {
public:
    explicit OpenFile(HANDLE file) : file_(file) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (file_ != INVALID_HANDLE_VALUE) ::CloseHandle(file_);
    }
    HANDLE Get() const { return file_; }
    HANDLE Release() { return std::exchange(file_, INVALID_HANDLE_VALUE); }

private:
    HANDLE file_;
};

// How long a save retries a file that another program holds open, and how often.
constexpr std::chrono::milliseconds kSharingRetry{2'000};
constexpr std::chrono::milliseconds kSharingPause{50};

// Calls `attempt` (which returns 0 or a Windows error) until it succeeds, fails otherwise than
// by a sharing violation, or the retry time is over; returns its last result.
template <typename Attempt>
unsigned long RetryWhileShared(Attempt attempt) {
    const auto end = std::chrono::steady_clock::now() + kSharingRetry;
    for (;;) {
        const unsigned long error = attempt();
        if (!IsSharingViolation(error) || std::chrono::steady_clock::now() >= end) return error;
        std::this_thread::sleep_for(kSharingPause);
    }
}

[[noreturn]] void ThrowShared(const std::filesystem::path& path, std::string_view action) {
    const std::string holders = ProgramsHolding(path);
    ThrowFileError(path, action, EACCES,
                   "another program has the file open" +
                       (holders.empty() ? std::string(" (an editor or a virus scanner, for example)") : " (" + holders + ")") +
                       " and keeps it from being replaced; close it there and try again");
}

// The file's attributes, or INVALID_FILE_ATTRIBUTES with the error in `error`.
DWORD AttributesOf(const std::wstring& path, DWORD& error) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    error = attributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : 0;
    return attributes;
}

bool Missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace

std::filesystem::path ResolveSymlinks(const std::filesystem::path& path) {
    DWORD error = 0;
    const std::wstring system = SystemPath(path);
    const DWORD attributes = AttributesOf(system, error);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    const HANDLE file = ::CreateFileW(system.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = ::GetLastError();
        if (Missing(error)) return path;  // a link to a file not made yet: written as named
        ThrowSystemError(path, "Cannot resolve", error);
    }
    const OpenFile opened(file);
    std::wstring target(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
        if (n == 0) ThrowSystemError(path, "Cannot resolve", ::GetLastError());
        if (n < target.size()) {
            target.resize(n);
            return target;
        }
        target.resize(n + 1);
    }
}

FileHandle OpenRegularFile(const std::filesystem::path& path, FileStamp* stamp) {
    // Others may go on reading, writing, renaming and replacing the file while it is read.
    OpenFile file(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) ThrowSystemError(path, "Cannot read", ::GetLastError());
    // A pipe, a console or a device.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) ThrowNotRegular(path, "Cannot read");
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.Get(), &info)) ThrowSystemError(path, "Cannot read", ::GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ThrowFileError(path, "Cannot read", EISDIR);
    if (stamp) *stamp = StampOf(reinterpret_cast<FileHandle>(file.Get()));
    return reinterpret_cast<FileHandle>(file.Release());
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path path) : path_(std::move(path)) {
    target_ = ResolveSymlinks(path_);
    DWORD error = 0;
    const DWORD attributes = AttributesOf(SystemPath(target_), error);
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && !Missing(error)) ThrowSystemError(path_, "Cannot write", error);
    if (exists) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) ThrowFileError(path_, "Cannot write", EISDIR);
        if (attributes & FILE_ATTRIBUTE_DEVICE) ThrowNotRegular(path_, "Cannot write");
        // Read-only: refused as a file without write permission is on POSIX.
        if (attributes & FILE_ATTRIBUTE_READONLY) ThrowFileError(path_, "Cannot write", EACCES);
    }
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    unsigned long created = 0;
    fd_ = temp_.Create(folder, created);
    if (fd_ == kNoFile) ThrowSystemError(path_, "Cannot write", created);
    exists_ = exists;
}

AtomicFileWriter::~AtomicFileWriter() { CloseFile(fd_); }

void AtomicFileWriter::RequireUnchanged(const FileStamp& expected) {
    checkStamp_ = true;
    expected_ = expected;
}

void AtomicFileWriter::Fail(int error) {
    CloseFile(fd_);
    fd_ = kNoFile;
    temp_.Remove();
    ThrowSystemError(path_, "Cannot write", static_cast<unsigned long>(error));
}

void AtomicFileWriter::Write(std::string_view bytes) { Write(std::span<const std::string_view>(&bytes, 1)); }

void AtomicFileWriter::Write(std::span<const std::string_view> pieces) {
    if (fd_ == kNoFile) Fail(ERROR_INVALID_HANDLE);
    WriteFromMemory(pieces);
}

void AtomicFileWriter::WriteFromMemory(std::span<const std::string_view> pieces) {
    for (std::string_view piece : pieces) {
        while (!piece.empty()) {
            const DWORD step = static_cast<DWORD>(std::min<std::size_t>(piece.size(), 1u << 30));
            DWORD n = 0;
            if (!::WriteFile(Native(fd_), piece.data(), step, &n, nullptr)) Fail(static_cast<int>(::GetLastError()));
            piece.remove_prefix(n);
            written_ += n;
        }
    }
}

FileStamp AtomicFileWriter::Commit() {
    if (fd_ == kNoFile) Fail(ERROR_INVALID_HANDLE);
    if (!::FlushFileBuffers(Native(fd_))) Fail(static_cast<int>(::GetLastError()));
    const FileHandle file = std::exchange(fd_, kNoFile);
    if (!CloseFile(file)) Fail(static_cast<int>(::GetLastError()));

    const std::wstring target = SystemPath(target_);
    const std::wstring temporary = SystemPath(temp_.Path());
    // The old file's attributes (hidden, archive, not indexed) on the new one, which is no
    // longer temporary.
    DWORD unknown = 0;
    const DWORD old = exists_ ? AttributesOf(target, unknown) : INVALID_FILE_ATTRIBUTES;
    const DWORD kept = old == INVALID_FILE_ATTRIBUTES ? 0 : old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    ::SetFileAttributesW(temporary.c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL);
    const auto changed = [this] {
        temp_.Remove();
        ThrowFileChanged(path_);
    };
    // No exchange of two files in one step here: the check is made just before the replace.
    if (checkStamp_ && StampOf(target_) != expected_) changed();
    const bool mustBeMissing = checkStamp_ && !expected_.exists;
    // One rename, onto the disk before the call returns. (ReplaceFileW would keep the old file's
    // access rules and streams, but it is several steps, and a failed one may leave a backup
    // file of its own beside the user's.)
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (mustBeMissing ? 0 : MOVEFILE_REPLACE_EXISTING);
    const unsigned long error = RetryWhileShared([&]() -> unsigned long {
        if (::MoveFileExW(temporary.c_str(), target.c_str(), flags)) return 0;
        const DWORD moveError = ::GetLastError();
        // Access denied to a file that is not read-only: held open without sharing its deletion.
        DWORD ignored = 0;
        const DWORD now = AttributesOf(target, ignored);
        if (moveError == ERROR_ACCESS_DENIED && now != INVALID_FILE_ATTRIBUTES && !(now & FILE_ATTRIBUTE_READONLY))
            return ERROR_SHARING_VIOLATION;
        return moveError;
    });
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) changed();
    if (error != 0) {
        temp_.Remove();
        if (IsSharingViolation(error) || error == ERROR_ACCESS_DENIED) {
            DWORD ignored = 0;
            const DWORD attributes = AttributesOf(target, ignored);
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
                ThrowFileError(path_, "Cannot write", EACCES);
            if (IsSharingViolation(error)) ThrowShared(path_, "Cannot write");
        }
        ThrowSystemError(path_, "Cannot write", error);
    }
    temp_.Release();
    return StampOf(target_);
}

}  // namespace tavrolin
