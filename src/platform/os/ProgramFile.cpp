#include "platform/os/ProgramFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "platform/os/Files.h"
#include "platform/os/UserFolders.h"

namespace tavrolin {

std::filesystem::path ProgramFilePath() {
    const std::filesystem::path link = "/proc/self/exe";
    std::error_code error;
    std::filesystem::path target = std::filesystem::read_symlink(link, error);
    if (error) ThrowFileError(link, "Cannot resolve", error.value());
    return target;
}

std::filesystem::path ProgramFolder() { return ProgramFilePath().parent_path(); }

std::string ProgramName() { return ProgramFilePath().stem().string(); }

std::filesystem::path IniFileBeside(const std::filesystem::path& folder, const std::string& name) {
    std::string text = folder.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text + name + ".INI";
}

namespace {

std::filesystem::path DataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

}  // namespace

bool InstalledForTheSystem(const std::filesystem::path& program) {
    const std::filesystem::path folder = program.lexically_normal().parent_path();
    for (const std::filesystem::path prefix : {"/usr", "/opt", "/bin", "/sbin"}) {
        const auto [end, at] = std::mismatch(prefix.begin(), prefix.end(), folder.begin(), folder.end());
        if (end == prefix.end()) return true;
    }
    return false;
}

std::filesystem::path DefaultHistoryFile(const std::filesystem::path& program, bool programFolderWritable) {
    const std::string name = program.stem().string();
    const bool beside = programFolderWritable && !InstalledForTheSystem(program);
    return IniFileBeside(beside ? program.parent_path() : DataFolder(), name);
}

std::filesystem::path HistoryFilePath() {
    if (const char* chosen = std::getenv("TAVROLIN_HISTORY"); chosen != nullptr && *chosen != '\0')
        return chosen;
    const std::filesystem::path program = ProgramFilePath();
    return DefaultHistoryFile(program, ::access(program.parent_path().c_str(), W_OK) == 0);
}

void PrepareHistoryFolder(const std::filesystem::path& historyFile) {
    const std::filesystem::path folder = DataFolder();
    if (historyFile.parent_path() != folder) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) ThrowFileError(folder, "Cannot create", error.value());
}

}  // namespace tavrolin
