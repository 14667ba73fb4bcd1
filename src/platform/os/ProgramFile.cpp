#include "platform/os/ProgramFile.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/os/Files.h"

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

std::filesystem::path HistoryFilePath() {
    if (const char* chosen = std::getenv("TAVROLIN_HISTORY"); chosen != nullptr && *chosen != '\0')
        return chosen;
    const std::filesystem::path program = ProgramFilePath();
    return IniFileBeside(program.parent_path(), program.stem().string());
}

}  // namespace tavrolin
