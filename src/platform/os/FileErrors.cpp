#include "platform/os/Files.h"

#include "base/PathText.h"
#include "base/TextHelpers.h"
#include "base/Utf8.h"
#include "base/VbError.h"

#include <cerrno>
#include <cstring>

namespace tavrolin {

namespace {

std::int32_t VbNumberOf(int error) {
    switch (error) {
    case ENOENT: return vberr::FileNotFound;
    case ENOTDIR: return vberr::PathNotFound;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return vberr::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return vberr::PermissionDenied;
    case ENOMEM: return vberr::OutOfMemory;
    default: return vberr::PathFileAccessError;
    }
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + ShortenedForMessage(PathToUtf8(path)) + "\""; }

}  // namespace

void ThrowFileError(const std::filesystem::path& path, std::string_view action, int error) {
    ThrowFileError(path, action, error, std::strerror(error));
}

void ThrowFileError(const std::filesystem::path& path, std::string_view action, int error, std::string_view reason) {
    throw VbError(VbNumberOf(error), FromUtf8(std::string(action) + " " + Quoted(path) + ": " + std::string(reason)));
}

void ThrowNotRegular(const std::filesystem::path& path, std::string_view action) {
    throw VbError(vberr::PathFileAccessError, FromUtf8(std::string(action) + " " + Quoted(path) + ": not a regular file"));
}

void ThrowTooLarge(const std::filesystem::path& path, std::uint64_t size, std::uint64_t limit, std::string_view what) {
    throw VbError(vberr::OutOfMemory, FromUtf8("Cannot read " + Quoted(path) + ": it is " + std::to_string(size) +
                                               " bytes, more than " + std::string(what) + " (" +
                                               std::to_string(limit) + " bytes)"));
}

void ThrowFileChanged(const std::filesystem::path& path) {
    throw VbError(vberr::FileChangedOnDisk,
                  FromUtf8("Cannot save " + Quoted(path) + ": another program changed the file since it was read"));
}

bool IsFileChangedError(const VbError& error) { return error.Number() == vberr::FileChangedOnDisk; }

}  // namespace tavrolin
