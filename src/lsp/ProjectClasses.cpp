#include "lsp/ProjectClasses.h"

#include "base/VbError.h"
#include "core/UserTypes.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/vbhost/FileProject.h"
#include "platform/vbhost/ProjectFile.h"

#include <algorithm>
#include <system_error>

namespace tavrolin::lsp {

namespace {

namespace fs = std::filesystem;

bool IsProjectFile(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".vbp";
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error) && !error;
}

bool Lists(const fs::path& project, const fs::path& module) {
    try {
        const vbhost::ProjectFile file = vbhost::ReadProjectFile(project);
        return std::any_of(file.entries.begin(), file.entries.end(),
                           [&](const vbhost::ProjectEntry& entry) { return SameFile(entry.path, module); });
    } catch (const VbError&) {
        return false;
    }
}

// The root that holds the folder, if any.
std::optional<fs::path> RootOf(const fs::path& folder, const std::vector<fs::path>& roots) {
    for (const fs::path& root : roots) {
        const fs::path relative = folder.lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..") return root;
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> ProjectListing(const fs::path& module, const std::vector<fs::path>& roots) {
    fs::path folder = module.parent_path().lexically_normal();
    const std::optional<fs::path> root = RootOf(folder, roots);
    for (;;) {
        std::vector<fs::path> projects;
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (IsProjectFile(it->path())) projects.push_back(it->path());
        std::sort(projects.begin(), projects.end());
        for (const fs::path& project : projects)
            if (Lists(project, module)) return project;
        if (!root || folder == *root || folder == folder.parent_path()) return std::nullopt;
        folder = folder.parent_path();
    }
}

std::optional<std::vector<std::u16string>> ProjectClasses::ClassesFor(const fs::path& module,
                                                                        const std::vector<fs::path>& roots) {
    const std::optional<fs::path> project = ProjectListing(module, roots);
    if (!project) return std::nullopt;
    return ClassesOf(*project);
}

std::vector<std::u16string> ProjectClasses::ClassesOf(const fs::path& project) {
    std::error_code error;
    const fs::file_time_type stamp = fs::last_write_time(project, error);
    const auto cached = std::find_if(cache_.begin(), cache_.end(), [&](const Cached& c) { return c.project == project; });
    if (cached != cache_.end() && cached->stamp == stamp) return cached->classes;

    std::vector<std::u16string> classes;
    try {
        classes = vbhost::FileProject::OpenProject(project)->ClassNames();
    } catch (const VbError&) {
        // A component that cannot be read: the names the project file gives its classes.
        try {
            for (const vbhost::ProjectEntry& entry : vbhost::ReadProjectFile(project).entries)
                if (entry.type == vbide::vbext_ct_ClassModule && !entry.name.empty()) classes.push_back(entry.name);
        } catch (const VbError&) {
        }
    }
    if (cached != cache_.end()) *cached = Cached{project, stamp, classes};
    else cache_.push_back(Cached{project, stamp, classes});
    return classes;
}

std::vector<std::u16string> ProjectClasses::PublicTypesOf(const fs::path& project, const fs::path& module) {
    std::error_code error;
    const fs::file_time_type projectStamp = fs::last_write_time(project, error);
    if (error) return {};
    auto listed = entries_.find(project);
    if (listed == entries_.end() || listed->second.stamp != projectStamp) {
        std::vector<vbhost::ProjectEntry> entries;
        try {
            entries = vbhost::ReadProjectFile(project).entries;
        } catch (const VbError&) {
        }
        listed = entries_.insert_or_assign(project, Listed{projectStamp, std::move(entries)}).first;
    }
    UserTypeList types;
    for (const vbhost::ProjectEntry& entry : listed->second.entries) {
        if (entry.type != vbide::vbext_ct_StdModule && entry.type != vbide::vbext_ct_ClassModule) continue;
        if (entry.path.filename() == module.filename() && SameFile(entry.path, module)) continue;
        std::error_code missing;
        const fs::file_time_type stamp = fs::last_write_time(entry.path, missing);
        if (missing) continue;
        auto known = moduleTypes_.find(entry.path);
        if (known == moduleTypes_.end() || known->second.stamp != stamp) {
            std::vector<std::u16string> declared;
            try {
                declared = PublicUserTypes(*vbhost::FileComponent::LoadModule(entry.path, entry.name));
            } catch (const VbError&) {
            }
            known = moduleTypes_.insert_or_assign(entry.path, ModuleTypes{stamp, std::move(declared)}).first;
        }
        for (const std::u16string& type : known->second.types) types.Add(type);
    }
    return types.Take();
}

}  // namespace tavrolin::lsp
