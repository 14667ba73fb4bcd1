#include "platform/os/FileStamp.h"

#include "platform/os/windows/WidePath.h"

#include <windows.h>

namespace tavrolin {

FileStamp StampOf(FileHandle file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (file == kNoFile || !::GetFileInformationByHandle(reinterpret_cast<HANDLE>(file), &info)) return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    stamp.size = static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    // 100 ns steps since 1601.
    const auto written = static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                                   info.ftLastWriteTime.dwLowDateTime);
    stamp.mtimeSec = written / 10'000'000;
    stamp.mtimeNsec = written % 10'000'000 * 100;
    // No change time: the last write stands for it.
    stamp.ctimeSec = stamp.mtimeSec;
    stamp.ctimeNsec = stamp.mtimeNsec;
    return stamp;
}

FileStamp StampOf(const std::filesystem::path& path) {
    // Attributes only, every sharing mode allowed: opened so, the file cannot be kept from
    // another program, nor another program's open from it.
    const HANDLE file = ::CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    const FileStamp stamp = StampOf(reinterpret_cast<FileHandle>(file));
    ::CloseHandle(file);
    return stamp;
}

}  // namespace tavrolin
