/*
 * Maps Windows error codes to errno values or readable text and throws file errors from them. The
 * system's text is fetched just for codes without an errno value.
 */
#include "platform/os/windows/SystemError.h"

#include "base/Utf8.h"
#include "platform/os/Files.h"

#include <cerrno>
#include <windows.h>

namespace tavrolin {

int ErrnoOf(unsigned long error) {
    // Several codes share one value; 0 marks a code without one, which ThrowSystemError tests for.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME: return EINVAL;
    default: return 0;
    }
}

std::string SystemErrorText(unsigned long error) {
    wchar_t* text = nullptr;
    // The system allocates the text, hence LocalFree below. Inserts are ignored because no
    // arguments are passed to fill them.
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string message;
    if (n > 0 && text) message.assign(reinterpret_cast<const char16_t*>(text), n);
    if (text) ::LocalFree(text);
    // "Access is denied.\r\n" becomes "Access is denied", so that it fits inside a longer message.
    while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r' || message.back() == u' ' ||
                                message.back() == u'.'))
        message.pop_back();
    if (message.empty()) return "system error " + std::to_string(error);
    return ToUtf8(message);
}

bool IsSharingViolation(unsigned long error) {
    // A save retries on these codes until its time is over, so a code added here also adds that
    // wait.
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_USER_MAPPED_FILE;
}

void ThrowSystemError(const std::filesystem::path& path, std::string_view action, unsigned long error) {
    if (const int mapped = ErrnoOf(error)) ThrowFileError(path, action, mapped);
    ThrowFileError(path, action, 0, SystemErrorText(error));
}

}  // namespace tavrolin
