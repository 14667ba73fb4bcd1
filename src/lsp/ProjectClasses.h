#pragma once

#include "platform/vbhost/ProjectFile.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin::lsp {

// The project of a module file: the nearest .vbp that lists it, looked for in the file's folder
// and each folder above it up to the workspace root that holds the file (only the file's own
// folder when no root holds it). In one folder the projects are tried in name order.
std::optional<std::filesystem::path> ProjectListing(const std::filesystem::path& module,
                                                    const std::vector<std::filesystem::path>& roots);

// The class names the data-type rule counts as objects for a module, as `generate --project`
// takes them; remembered per project file until the file changes.
class ProjectClasses {
public:
    // Empty when no project lists the module (the caller then counts the module itself).
    std::optional<std::vector<std::u16string>> ClassesFor(const std::filesystem::path& module,
                                                           const std::vector<std::filesystem::path>& roots);
    // The same for the project file ProjectListing found.
    std::vector<std::u16string> ClassesOf(const std::filesystem::path& project);

    // The public user-defined types of the project's standard and class modules, `module` left
    // out (its buffer speaks for it). Each module file's types are remembered until the file
    // changes; one that cannot be read gives none.
    std::vector<std::u16string> PublicTypesOf(const std::filesystem::path& project, const std::filesystem::path& module);

private:
    struct ModuleTypes {
        std::filesystem::file_time_type stamp;
        std::vector<std::u16string> types;
    };
    std::map<std::filesystem::path, ModuleTypes> moduleTypes_;
    struct Listed {
        std::filesystem::file_time_type stamp;
        std::vector<vbhost::ProjectEntry> entries;
    };
    std::map<std::filesystem::path, Listed> entries_;  // each project file's, until it changes

    struct Cached {
        std::filesystem::path project;
        std::filesystem::file_time_type stamp;
        std::vector<std::u16string> classes;
    };
    std::vector<Cached> cache_;
};

}  // namespace tavrolin::lsp
