#include "platform/os/PrivateProfile.h"

#include "base/VbError.h"
#include "base/AnsiCodePage.h"
#include "platform/os/AnsiTextFile.h"
#include "platform/os/FileLock.h"
#include "platform/os/Files.h"
#include "platform/os/ProfileText.h"
#include "platform/os/UserFolders.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <functional>
#include <system_error>
#include <vector>

namespace tavrolin {

namespace {

// An initialisation file as it was read: a leading byte order mark, the lines and each line's own
// terminator, so that a write changes the lines it means to change and no other byte.
struct ProfileFile {
    std::string mark;
    std::vector<std::u16string> lines;
    std::vector<std::string> ends;  // "\r\n", "\n", "\r", or empty for a last line without one

    // The terminator new lines get: the file's own, CR LF for a file that has none.
    std::string LineEnd() const {
        const auto own = std::find_if(ends.begin(), ends.end(), [](const std::string& end) { return !end.empty(); });
        return own != ends.end() ? *own : std::string("\r\n");
    }

    std::string Bytes() const {
        std::string bytes = mark;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            AppendAnsi(bytes, lines[i]);
            bytes += ends[i];
        }
        return bytes;
    }
};

// The file and its stamp as read; an empty one for a missing file. Nothing when it exists but
// cannot be read or is not a regular file.
std::optional<ProfileFile> ReadProfileFile(const std::filesystem::path& path, FileStamp* stamp = nullptr) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (error) return std::nullopt;
        if (stamp) *stamp = FileStamp{};
        return ProfileFile{};
    }
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, stamp);
    } catch (const VbError&) {
        return std::nullopt;
    }
    ProfileFile file;
    const std::string_view text = WithoutByteOrderMark(bytes);
    file.mark = bytes.substr(0, bytes.size() - text.size());
    vbtext::ForEachLine(text, [&file](std::string_view line, std::string_view end) {
        file.lines.push_back(DecodeAnsi(line));
        file.ends.emplace_back(end);
    });
    return file;
}

// Gives the lines SetProfileValue inserted the file's line end, and a last line that had none one
// when lines now follow it.
void EndInsertedLines(ProfileFile& file, const ProfileChange& change) {
    if (change.inserted == 0) return;
    const std::string end = file.LineEnd();
    if (change.at > 0 && change.at == file.ends.size() && file.ends.back().empty()) file.ends.back() = end;
    file.ends.insert(file.ends.begin() + static_cast<std::ptrdiff_t>(change.at), change.inserted, end);
}

}  // namespace

std::filesystem::path ProfileFilePath(std::string_view FileName) {
#ifdef _WIN32
    constexpr std::string_view kSeparators = "/\\";
#else
    constexpr std::string_view kSeparators = "/";
#endif
    if (FileName.find_first_of(kSeparators) != std::string_view::npos) return std::filesystem::path(FileName);
    return WindowsFolder() / FileName;
}

std::uint32_t GetPrivateProfileStringA(std::string_view AppName, std::string_view KeyName, std::string_view Default,
                                       char* ReturnedString, std::uint32_t Size, std::string_view FileName) {
    std::string result;
    const auto file = ReadProfileFile(ProfileFilePath(FileName));
    const auto value = file ? FindProfileValue(file->lines, DecodeAnsi(AppName), DecodeAnsi(KeyName)) : std::nullopt;
    if (value) {
        result = EncodeAnsi(*value);
    } else {
        result = std::string(Default);
        result.erase(result.find_last_not_of(' ') + 1);
    }
    if (Size == 0 || ReturnedString == nullptr) return 0;
    const std::size_t count = std::min<std::size_t>(result.size(), Size - 1);
    std::memcpy(ReturnedString, result.data(), count);
    ReturnedString[count] = '\0';
    return static_cast<std::uint32_t>(count);
}

std::vector<std::string> GetPrivateProfileKeyNames(std::string_view AppName, std::string_view FileName) {
    std::vector<std::string> names;
    const auto file = ReadProfileFile(ProfileFilePath(FileName));
    if (!file) return names;
    for (const std::u16string& key : ProfileKeys(file->lines, DecodeAnsi(AppName))) names.push_back(EncodeAnsi(key));
    return names;
}

std::optional<bool> IsPrivateProfileKeyPresent(std::string_view AppName, std::string_view KeyName,
                                               std::string_view FileName) {
    const auto file = ReadProfileFile(ProfileFilePath(FileName));
    if (!file) return std::nullopt;
    return FindProfileValue(file->lines, DecodeAnsi(AppName), DecodeAnsi(KeyName)).has_value();
}

namespace {

// Reads the file, changes its lines and replaces it, all under its lock; a change by a program
// that takes no lock, between the read and the rename, is read again and the change made on top
// of it. `change` returns false when there is nothing to write. False when the file cannot be
// read or written.
bool ChangeProfileFile(const std::filesystem::path& path, LockMissing missing,
                       const std::function<bool(ProfileFile&)>& change) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        try {
            const FileLock lock(path, missing);
            FileStamp stamp;
            auto file = ReadProfileFile(path, &stamp);
            if (!file) return false;
            if (!change(*file)) return true;
            AtomicFileWriter writer(path);
            writer.RequireUnchanged(stamp);
            writer.Write(file->Bytes());
            writer.Commit();
            return true;
        } catch (const VbError& error) {
            if (!IsFileChangedError(error)) return false;
        }
    }
    return false;
}

}  // namespace

bool WritePrivateProfileStringA(std::string_view AppName, std::string_view KeyName, std::string_view String,
                                std::string_view FileName) {
    const std::u16string section = DecodeAnsi(AppName);
    const std::u16string key = DecodeAnsi(KeyName);
    const std::u16string value = DecodeAnsi(String);
    if (!IsWritableProfileEntry(section, key, value)) return false;

    const std::filesystem::path path = ProfileFilePath(FileName);
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    return ChangeProfileFile(path, LockMissing::Create, [&](ProfileFile& file) {
        EndInsertedLines(file, SetProfileValue(file.lines, section, key, value));
        return true;
    });
}

bool DeletePrivateProfileKey(std::string_view AppName, std::string_view KeyName, std::string_view FileName) {
    const std::u16string section = DecodeAnsi(AppName);
    const std::u16string key = DecodeAnsi(KeyName);
    // A missing file is read as empty: nothing to remove, nothing made.
    return ChangeProfileFile(ProfileFilePath(FileName), LockMissing::Skip, [&](ProfileFile& file) {
        const std::vector<std::size_t> found = ProfileKeyLines(file.lines, section, key);
        for (auto at = found.rbegin(); at != found.rend(); ++at) {
            file.lines.erase(file.lines.begin() + static_cast<std::ptrdiff_t>(*at));
            file.ends.erase(file.ends.begin() + static_cast<std::ptrdiff_t>(*at));
        }
        return !found.empty();
    });
}

std::optional<std::u16string> ProfileFileProblem(std::string_view FileName) {
    const std::filesystem::path path = ProfileFilePath(FileName);
    if (!StampOf(path).exists) return std::nullopt;
    try {
        CloseFile(OpenRegularFile(path));
    } catch (const VbError& error) {
        return error.Description();
    }
    return std::nullopt;
}

}  // namespace tavrolin
