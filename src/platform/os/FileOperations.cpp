#include "platform/os/Files.h"

#include <cstdint>

namespace tavrolin {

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
