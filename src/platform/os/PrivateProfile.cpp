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
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tavrolin {

namespace {

// The file's lines and its stamp as read; an empty list for a missing file. Nothing when it
// exists but cannot be read or is not a regular file.
std::optional<std::vector<std::u16string>> ReadProfileLines(const std::filesystem::path& path,
                                                            FileStamp* stamp = nullptr) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (error) return std::nullopt;
        if (stamp) *stamp = FileStamp{};
        return std::vector<std::u16string>{};
    }
    try {
        std::vector<std::u16string> lines;
        ForEachAnsiLine(path, [&lines](std::u16string&& line) { lines.push_back(std::move(line)); }, stamp);
        return lines;
    } catch (const VbError&) {
        return std::nullopt;
    }
}

}  // namespace

std::filesystem::path WindowsFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path ProfileFilePath(std::string_view FileName) {
    if (FileName.find('/') != std::string_view::npos) return std::filesystem::path(FileName);
    return WindowsFolder() / FileName;
}

std::uint32_t GetPrivateProfileStringA(std::string_view AppName, std::string_view KeyName, std::string_view Default,
                                       char* ReturnedString, std::uint32_t Size, std::string_view FileName) {
    std::string result;
    const auto lines = ReadProfileLines(ProfileFilePath(FileName));
    const auto value = lines ? FindProfileValue(*lines, DecodeAnsi(AppName), DecodeAnsi(KeyName)) : std::nullopt;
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
    const auto lines = ReadProfileLines(ProfileFilePath(FileName));
    if (!lines) return names;
    for (const std::u16string& key : ProfileKeys(*lines, DecodeAnsi(AppName))) names.push_back(EncodeAnsi(key));
    return names;
}

std::optional<bool> IsPrivateProfileKeyPresent(std::string_view AppName, std::string_view KeyName,
                                               std::string_view FileName) {
    const auto lines = ReadProfileLines(ProfileFilePath(FileName));
    if (!lines) return std::nullopt;
    return FindProfileValue(*lines, DecodeAnsi(AppName), DecodeAnsi(KeyName)).has_value();
}

bool WritePrivateProfileStringA(std::string_view AppName, std::string_view KeyName, std::string_view String,
                                std::string_view FileName) {
    const std::u16string section = DecodeAnsi(AppName);
    const std::u16string key = DecodeAnsi(KeyName);
    const std::u16string value = DecodeAnsi(String);
    if (!IsWritableProfileEntry(section, key, value)) return false;

    const std::filesystem::path path = ProfileFilePath(FileName);
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    // Read and replaced under the lock; a change by a program that takes no lock, between the
    // read and the rename, is read again and the entry set on top of it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const FileLock lock(path);
        FileStamp stamp;
        auto lines = ReadProfileLines(path, &stamp);
        if (!lines) return false;
        SetProfileValue(*lines, section, key, value);
        try {
            WriteAnsiLines(path, *lines, &stamp);
            return true;
        } catch (const VbError& error) {
            if (!IsFileChangedError(error)) return false;
        }
    }
    return false;
}

std::optional<std::u16string> ProfileFileProblem(std::string_view FileName) {
    const std::filesystem::path path = ProfileFilePath(FileName);
    if (!StampOf(path).exists) return std::nullopt;
    try {
        ::close(OpenRegularFile(path));
    } catch (const VbError& error) {
        return error.Description();
    }
    return std::nullopt;
}

}  // namespace tavrolin
