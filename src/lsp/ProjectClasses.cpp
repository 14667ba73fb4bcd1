#include "lsp/ProjectClasses.h"

#include "base/TextHelpers.h"

#include "base/PathText.h"
#include "base/VbError.h"
#include "core/UserTypes.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/vbhost/FileProject.h"
#include "platform/vbhost/ProjectFile.h"

#include <algorithm>
#include <chrono>
#include <system_error>


namespace tavrolin::lsp {

namespace {

namespace fs = std::filesystem;

bool IsProjectFile(const fs::path& path) {
    std::string extension = PathToUtf8(path.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".vbp";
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

ProjectClasses::Identity ProjectClasses::IdentityOf(const fs::path& path) {
    Identity identity;
    std::error_code error;
    identity.canonical = PathToUtf8(fs::weakly_canonical(path, error));
    if (error) identity.canonical = PathToUtf8(path.lexically_normal());
    if (const FileStamp stamp = StampOf(path); stamp.exists)
        identity.file = std::pair<std::uint64_t, std::uint64_t>(stamp.device, stamp.inode);
    return identity;
}

ProjectClasses::Read ProjectClasses::ReadNow(const FileStamp& stamp) {
    using namespace std::chrono;
    const auto now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t changed = stamp.ctimeSec * 1'000'000'000 + stamp.ctimeNsec;
    return Read{stamp, stamp.exists && now - changed > 1'000'000'000};
}

const std::vector<fs::path>& ProjectClasses::ProjectsIn(const fs::path& folder) {
    const FileStamp stamp = StampOf(folder);
    Folder& cached = folders_[folder];
    if (cached.read.StillHolds(stamp)) return cached.projects;
    cached.read = ReadNow(stamp);
    cached.projects.clear();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (IsProjectFile(it->path())) cached.projects.push_back(it->path());
    std::sort(cached.projects.begin(), cached.projects.end());
    return cached.projects;
}

ProjectClasses::Project& ProjectClasses::ReadProject(const fs::path& project) {
    const FileStamp stamp = StampOf(project);
    Project& cached = projects_[project];
    if (cached.read.StillHolds(stamp)) return cached;
    cached = Project{ReadNow(stamp), {}, {}, {}, std::nullopt};
    try {
        for (vbhost::ProjectEntry& entry : vbhost::ReadProjectFile(project).entries) {
            Identity listed = IdentityOf(entry.path);
            cached.listedPaths.insert(listed.canonical);
            if (listed.file) cached.listedFiles.insert(*listed.file);
            cached.entries.push_back(Listed{std::move(entry), std::move(listed)});
        }
    } catch (const VbError&) {
        // A project that cannot be read lists nothing.
    }
    return cached;
}

std::optional<fs::path> ProjectClasses::ProjectOf(const fs::path& module, const std::vector<fs::path>& roots) {
    const Identity identity = IdentityOf(module);
    fs::path folder = module.parent_path().lexically_normal();
    const std::optional<fs::path> root = RootOf(folder, roots);
    for (;;) {
        for (const fs::path& project : ProjectsIn(folder)) {
            const Project& read = ReadProject(project);
            if (read.listedPaths.contains(identity.canonical) || (identity.file && read.listedFiles.contains(*identity.file)))
                return project;
        }
        if (!root || folder == *root || folder == folder.parent_path()) return std::nullopt;
        folder = folder.parent_path();
    }
}

std::optional<std::vector<std::u16string>> ProjectClasses::ClassesFor(const fs::path& module,
                                                                        const std::vector<fs::path>& roots) {
    const std::optional<fs::path> project = ProjectOf(module, roots);
    if (!project) return std::nullopt;
    return ClassesOf(*project);
}

std::vector<std::u16string> ProjectClasses::ClassesOf(const fs::path& project) {
    Project& read = ReadProject(project);
    if (read.classes) return *read.classes;
    std::vector<std::u16string> classes;
    try {
        classes = vbhost::FileProject::OpenProject(project)->ClassNames();
    } catch (const VbError&) {
        // A component that cannot be read: the names the project file gives its classes.
        for (const Listed& listed : read.entries)
            if (listed.entry.type == vbide::vbext_ct_ClassModule && !listed.entry.name.empty())
                classes.push_back(listed.entry.name);
    }
    read.classes = std::move(classes);
    return *read.classes;
}

std::vector<std::u16string> ProjectClasses::PublicTypesOf(const fs::path& project, const fs::path& module) {
    const Project& read = ReadProject(project);
    const Identity own = IdentityOf(module);
    UserTypeList types;
    for (const Listed& listed : read.entries) {
        const vbhost::ProjectEntry& entry = listed.entry;
        if (entry.type != vbide::vbext_ct_StdModule && entry.type != vbide::vbext_ct_ClassModule) continue;
        if (listed.identity.canonical == own.canonical || (own.file && listed.identity.file == own.file)) continue;
        const FileStamp stamp = StampOf(entry.path);
        if (!stamp.exists) continue;
        ModuleTypes& known = moduleTypes_[entry.path];
        if (!known.read.StillHolds(stamp)) {
            known.read = ReadNow(stamp);
            known.types.clear();
            try {
                known.types = PublicUserTypes(*vbhost::FileComponent::LoadModule(entry.path, entry.name));
            } catch (const VbError&) {
            }
        }
        for (const std::u16string& type : known.types) types.Add(type);
    }
    return types.Take();
}

std::optional<fs::path> ProjectClasses::ClassFileOf(const fs::path& project, const std::u16string& name) {
    for (const Listed& listed : ReadProject(project).entries)
        if (listed.entry.type == vbide::vbext_ct_ClassModule && ToLowerAscii(listed.entry.name) == ToLowerAscii(name))
            return listed.entry.path;
    return std::nullopt;
}

}  // namespace tavrolin::lsp
