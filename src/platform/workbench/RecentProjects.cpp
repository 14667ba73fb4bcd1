#include "platform/workbench/RecentProjects.h"

#include "platform/os/PrivateProfile.h"

#include <algorithm>
#include <array>
#include <string>

namespace tavrolin::workbench {

namespace {

constexpr std::size_t kLength = 8;
constexpr char kFile[] = "workbench.ini";
constexpr char kSection[] = "Recent";

std::string Key(std::size_t index) { return "Project" + std::to_string(index + 1); }

}  // namespace

std::vector<std::filesystem::path> ReadRecentProjects() {
    std::vector<std::filesystem::path> projects;
    std::array<char, 4096> value{};
    for (std::size_t i = 0; i < kLength; ++i) {
        const std::uint32_t size =
            GetPrivateProfileStringA(kSection, Key(i), "", value.data(), static_cast<std::uint32_t>(value.size()), kFile);
        // A path cut short by the buffer names another file: left out.
        if (size > 0 && size + 1 < value.size()) projects.emplace_back(std::string(value.data(), size));
    }
    return projects;
}

bool AddRecentProject(const std::filesystem::path& project) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(project, error).lexically_normal();
    if (error) full = project;
    const std::vector<std::filesystem::path> before = ReadRecentProjects();
    std::vector<std::filesystem::path> projects = before;
    std::erase(projects, full);
    projects.insert(projects.begin(), full);
    if (projects.size() > kLength) projects.resize(kLength);
    bool written = true;
    for (std::size_t i = 0; i < kLength; ++i) {
        const std::string value = i < projects.size() ? projects[i].string() : std::string();
        if (value == (i < before.size() ? before[i].string() : std::string())) continue;
        written = WritePrivateProfileStringA(kSection, Key(i), value, kFile) && written;
    }
    return written;
}

}  // namespace tavrolin::workbench
