#pragma once

#include "platform/os/FileHandle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrolin {

// How a file is read: copied into memory, or mapped. A mapping costs no copy and no fresh memory,
// but it shows the file as it is at each moment; only a reader that is done before another
// program could rewrite the file in place (a command, not a window kept open) asks for one.
enum class FileReading { Copy, Map };

// The bytes of a file as read: held in memory, or a private read-only mapping of the file. Should
// another program cut the file short while it is mapped, the mapping reads as zeros from then
// on instead of ending the process; should it write into the file, the mapping shows what it
// wrote. Either way Intact() turns false.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(std::string bytes) noexcept  // NOLINT: bytes held in memory are FileBytes too
        : owned_(std::move(bytes)), data_(owned_.data()), size_(owned_.size()) {}
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    // Maps the first `size` bytes of the open regular file; empty bytes when the system
    // declines (always on Windows, where files are read) (the caller then reads them), which `Mapped` tells apart from an empty file.
    static FileBytes Map(FileHandle file, std::size_t size) noexcept;

    std::string_view View() const noexcept { return {data_, size_}; }
    const char* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    bool Mapped() const noexcept { return mapped_; }
    // False once the mapped file was cut short or written to under the mapping.
    bool Intact() const noexcept;
    // For bytes of a mapping: the open file they map and where `piece` (a view of them) starts in
    // it; kNoFile and -1 when they are not mapped or `piece` is not theirs.
    FileHandle MappedFile() const noexcept { return fd_; }
    std::int64_t FileOffsetOf(std::string_view piece) const noexcept {
        return mapped_ && piece.data() >= data_ && piece.data() + piece.size() <= data_ + size_ ? piece.data() - data_ : -1;
    }
    // The bytes as a string: those held in memory moved out, a mapping's copied.
    std::string TakeString() &&;

private:
    void Release() noexcept;
    void TakeFrom(FileBytes& other) noexcept;

    std::string owned_;
    const char* data_ = owned_.data();  // owned_, or the mapping
    std::size_t size_ = 0;
    bool mapped_ = false;
    int guard_ = -1;  // the mapping's slot in the guard against a cut-short file
    FileHandle fd_ = kNoFile;  // the mapped file, open for reading
    // Its size and modification time when mapped: a write changes the time before the bytes.
    std::int64_t mappedSize_ = 0;
    std::int64_t mtimeSec_ = 0;
    std::int64_t mtimeNsec_ = 0;
};

}  // namespace tavrolin
