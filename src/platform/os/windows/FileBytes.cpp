#include "platform/os/FileBytes.h"

#include <utility>

namespace tavrolin {

// Files are read, not mapped: a mapping's in-page errors (a file cut short, a network drive
// gone) would need a guard around every read of the bytes, and a module is read in one pass.

FileBytes::FileBytes(FileBytes&& other) noexcept { TakeFrom(other); }

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) TakeFrom(other);
    return *this;
}

void FileBytes::TakeFrom(FileBytes& other) noexcept {
    owned_ = std::move(other.owned_);
    data_ = owned_.data();
    size_ = owned_.size();
    other.owned_.clear();
    other.data_ = other.owned_.data();
    other.size_ = 0;
}

FileBytes::~FileBytes() = default;

void FileBytes::Release() noexcept {}

FileBytes FileBytes::Map(FileHandle, std::size_t) noexcept { return {}; }

bool FileBytes::Intact() const noexcept { return true; }

std::string FileBytes::TakeString() && {
    std::string bytes = std::move(owned_);
    owned_.clear();
    data_ = owned_.data();
    size_ = 0;
    return bytes;
}

}  // namespace tavrolin
