#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavrolin {

// The file a write of `path` changes: symlinks in its last component followed to the end, also
// to a target that does not exist yet. Throws VbError naming the file on a loop.
std::filesystem::path ResolveSymlinks(const std::filesystem::path& path);

// The whole file as bytes. Throws VbError naming the file and the reason.
std::string ReadFileBytes(const std::filesystem::path& path);

// Writes `bytes` to a temporary file in the same folder and renames it over `path`, so a
// failure at any point leaves the old file whole. An existing file keeps its permissions.
// Throws VbError naming the file and the reason.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The same for content written piece by piece: Write appends to the temporary file, Commit
// renames it over `path`. A writer destroyed without Commit removes its temporary file and
// leaves `path` as it was. Every operation throws VbError naming the file and the reason.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    void Write(std::string_view bytes);
    void Commit();

private:
    [[noreturn]] void Fail(int error);

    std::filesystem::path path_;
    std::string temp_;
    int fd_ = -1;
};

// The VbError for a failed file operation on `path`, from an errno value.
[[noreturn]] void ThrowFileError(const std::filesystem::path& path, std::string_view action, int error);

}  // namespace tavrolin
