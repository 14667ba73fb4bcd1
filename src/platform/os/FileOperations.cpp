#include "platform/os/Files.h"

#include "platform/os/HugePages.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

namespace tavrolin {

namespace {

// Below this size a copy costs less than setting up a mapping.
constexpr std::uint64_t kMapAtLeast = 1 << 20;

class ClosedAtEnd {
public:
    explicit ClosedAtEnd(FileHandle file) : file_(file) {}
    ClosedAtEnd(const ClosedAtEnd&) = delete;
    ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;
    ~ClosedAtEnd() { CloseFile(file_); }
    FileHandle Get() const { return file_; }

private:
    FileHandle file_;
};

}  // namespace

// The file's bytes mapped (see FileReading) or read straight into one buffer; `what` names the
// limit in its refusal.
FileBytes ReadFileBytesAtMost(const std::filesystem::path& path, std::uint64_t limit, std::string_view what,
                              FileReading reading, FileStamp* stamp) {
    FileStamp opened;
    const ClosedAtEnd file(OpenRegularFile(path, &opened));
    const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(opened.size, 0));
    if (size > limit) ThrowTooLarge(path, size, limit, what);
    if (reading == FileReading::Map && size >= kMapAtLeast && size <= SIZE_MAX) {
        if (FileBytes mapped = FileBytes::Map(file.Get(), static_cast<std::size_t>(size)); mapped.Mapped()) {
            if (stamp) *stamp = opened;
            return mapped;
        }
    }
    std::string bytes;
    try {
        // One byte more than the size, so that a file that grew since is seen; a large buffer
        // in huge pages.
        bytes.reserve(static_cast<std::size_t>(size) + 1);
        AdviseHugePages(bytes.data(), bytes.capacity());
        bytes.resize(static_cast<std::size_t>(size) + 1);
        std::size_t filled = 0;
        for (;;) {
            if (filled == bytes.size()) {
                if (filled > limit) ThrowTooLarge(path, filled, limit, what);
                bytes.resize(bytes.size() + std::max<std::size_t>(bytes.size() / 2, 1 << 16));
            }
            const std::size_t n = ReadFromFile(file.Get(), bytes.data() + filled, bytes.size() - filled, path);
            if (n == 0) break;
            filled += n;
        }
        if (filled > limit) ThrowTooLarge(path, filled, limit, what);
        bytes.resize(filled);
    } catch (const std::bad_alloc&) {
        ThrowFileError(path, "Cannot read", ENOMEM);
    } catch (const std::length_error&) {
        ThrowFileError(path, "Cannot read", ENOMEM);
    }
    if (stamp) *stamp = opened;
    return FileBytes(std::move(bytes));
}

std::string ReadFileBytes(const std::filesystem::path& path, FileStamp* stamp) {
    return ReadFileBytesAtMost(path, UINT64_MAX, "", FileReading::Copy, stamp).TakeString();
}

std::string ReadFileBytesAtMost(const std::filesystem::path& path, std::uint64_t limit, std::string_view what,
                                FileStamp* stamp) {
    return ReadFileBytesAtMost(path, limit, what, FileReading::Copy, stamp).TakeString();
}

FileBytes ReadFileBytes(const std::filesystem::path& path, FileReading reading, FileStamp* stamp) {
    return ReadFileBytesAtMost(path, UINT64_MAX, "", reading, stamp);
}

FileStamp ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, const FileStamp* expected) {
    AtomicFileWriter writer(path);
    if (expected) writer.RequireUnchanged(*expected);
    writer.Write(bytes);
    return writer.Commit();
}

FileStamp ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                                const FileStamp* expected, const FileBytes* source) {
    AtomicFileWriter writer(path);
    if (expected) writer.RequireUnchanged(*expected);
    if (source) writer.CopyRunsFrom(*source);
    writer.Write(pieces);
    return writer.Commit();
}

}  // namespace tavrolin
