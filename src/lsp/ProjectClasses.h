#pragma once

#include "platform/os/FileStamp.h"
#include "platform/vbhost/ProjectFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavrolin::lsp {

// The projects beside the modules, each read once and again only when its file's stamp changes:
// the nearest .vbp that lists a module, looked for in the module's folder and each folder above
// it up to the workspace root that holds the module (only the module's own folder when no root
// holds it), the projects of one folder tried in name order; and the class names the data-type
// rule counts as objects, as `generate --project` takes them.
class ProjectClasses {
public:
    std::optional<std::filesystem::path> ProjectOf(const std::filesystem::path& module,
                                                   const std::vector<std::filesystem::path>& roots);
    // Nothing when no project lists the module (the caller then counts the module itself).
    std::optional<std::vector<std::u16string>> ClassesFor(const std::filesystem::path& module,
                                                           const std::vector<std::filesystem::path>& roots);
    // The same for the project file ProjectOf found.
    std::vector<std::u16string> ClassesOf(const std::filesystem::path& project);

    // The public user-defined types of the project's standard and class modules, `module` left
    // out (its buffer speaks for it). Each module file's types are remembered until the file's
    // stamp changes; one that cannot be read gives none.
    std::vector<std::u16string> PublicTypesOf(const std::filesystem::path& project, const std::filesystem::path& module);

    // The file of the project's class module of that name (compared without regard to case).
    std::optional<std::filesystem::path> ClassFileOf(const std::filesystem::path& project, const std::u16string& name);

private:
    // A module as the projects' entries are matched against it.
    struct Identity {
        std::string canonical;  // the path with symlinks resolved as far as it exists
        std::optional<std::pair<std::uint64_t, std::uint64_t>> file;  // device and inode, when it exists
    };
    // A file or folder as read, and whether that read may have missed a change: one made in the
    // same tick of the file system's clock as the last change before it leaves the stamp as it was.
    struct Read {
        FileStamp stamp;
        bool settled = false;

        bool StillHolds(const FileStamp& now) const { return settled && now == stamp; }
    };
    struct Listed {
        vbhost::ProjectEntry entry;
        Identity identity;
    };
    struct Project {
        Read read;
        std::vector<Listed> entries;  // in the project file's order
        std::set<std::string> listedPaths;
        std::set<std::pair<std::uint64_t, std::uint64_t>> listedFiles;
        std::optional<std::vector<std::u16string>> classes;  // read when first asked for
    };
    struct Folder {
        Read read;
        std::vector<std::filesystem::path> projects;  // in name order
    };
    struct ModuleTypes {
        Read read;
        std::vector<std::u16string> types;
    };

    static Identity IdentityOf(const std::filesystem::path& path);
    const std::vector<std::filesystem::path>& ProjectsIn(const std::filesystem::path& folder);
    Project& ReadProject(const std::filesystem::path& project);
    static Read ReadNow(const FileStamp& stamp);

    std::map<std::filesystem::path, Folder> folders_;
    std::map<std::filesystem::path, Project> projects_;
    std::map<std::filesystem::path, ModuleTypes> moduleTypes_;  // each module file's, until its stamp changes
};

}  // namespace tavrolin::lsp
