#include "platform/os/FileHandle.h"

#include "platform/os/Files.h"

#include <cerrno>
#include <unistd.h>

namespace tavrolin {

bool CloseFile(FileHandle file) noexcept { return file < 0 || ::close(file) == 0; }

std::size_t ReadFromFile(FileHandle file, char* into, std::size_t size, const std::filesystem::path& path) {
    for (;;) {
        const ssize_t n = ::read(file, into, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) ThrowFileError(path, "Cannot read", errno);
    }
}

}  // namespace tavrolin
