#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavrolin {

// The errno value that stands for a Windows error code, or 0 when none does.
int ErrnoOf(unsigned long error);

// The system's text for a Windows error code, in UTF-8, without the final full stop and break.
std::string SystemErrorText(unsigned long error);

// Whether `error` says that another program has the file open in a way that keeps it from being
// replaced or deleted.
bool IsSharingViolation(unsigned long error);

// The VbError of a failed file operation from a Windows error code: the message of the same
// errno value where there is one, so that both systems say the same, else the system's text.
[[noreturn]] void ThrowSystemError(const std::filesystem::path& path, std::string_view action, unsigned long error);

}  // namespace tavrolin
