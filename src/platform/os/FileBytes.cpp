#include "platform/os/FileBytes.h"

#include "platform/os/FileStamp.h"
#include "platform/os/MappingGuard.h"

#include <utility>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tavrolin {

FileBytes::FileBytes(FileBytes&& other) noexcept { TakeFrom(other); }

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        Release();
        TakeFrom(other);
    }
    return *this;
}

void FileBytes::TakeFrom(FileBytes& other) noexcept {
    owned_ = std::move(other.owned_);
    mapped_ = std::exchange(other.mapped_, false);
    data_ = mapped_ ? other.data_ : owned_.data();
    size_ = mapped_ ? other.size_ : owned_.size();
    guard_ = std::exchange(other.guard_, -1);
    fd_ = std::exchange(other.fd_, -1);
    mappedSize_ = other.mappedSize_;
    mtimeSec_ = other.mtimeSec_;
    mtimeNsec_ = other.mtimeNsec_;
    other.owned_.clear();
    other.data_ = other.owned_.data();
    other.size_ = 0;
}

FileBytes::~FileBytes() { Release(); }

void FileBytes::Release() noexcept {
    if (!mapped_) return;
    ReleaseMappingGuard(guard_);
    ::munmap(const_cast<char*>(data_), size_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    mapped_ = false;
    owned_.clear();
    data_ = owned_.data();
    size_ = 0;
    guard_ = -1;
}

FileBytes FileBytes::Map(int fd, std::size_t size) noexcept {
    FileBytes bytes;
    if (size == 0) return bytes;
    // Taken before the mapping: a write after it shows in this time.
    const FileStamp before = StampOf(fd);
    if (!before.exists) return bytes;
    // Populated at once: the reader goes through every page anyway.
    void* const start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (start == MAP_FAILED) return bytes;
    const int guard = GuardMapping(start, size);
    const int own = guard < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        ReleaseMappingGuard(guard);
        ::munmap(start, size);
        return bytes;
    }
    bytes.fd_ = own;
    bytes.mapped_ = true;
    bytes.data_ = static_cast<const char*>(start);
    bytes.size_ = size;
    bytes.guard_ = guard;
    bytes.mappedSize_ = before.size;
    bytes.mtimeSec_ = before.mtimeSec;
    bytes.mtimeNsec_ = before.mtimeNsec;
    return bytes;
}

std::string FileBytes::TakeString() && {
    if (mapped_) return std::string(View());
    return std::move(owned_);
}

bool FileBytes::Intact() const noexcept {
    if (!mapped_) return true;
    if (MappingTorn(guard_)) return false;
    // Not the change time: a rename or unlink of the file sets it, and leaves the bytes.
    const FileStamp now = StampOf(fd_);
    return now.exists && now.size == mappedSize_ && now.mtimeSec == mtimeSec_ && now.mtimeNsec == mtimeNsec_;
}

}  // namespace tavrolin
