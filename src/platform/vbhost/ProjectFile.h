#pragma once

#include "vbide/VBIDE.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin::vbhost {

// A component line of a .vbp, as written.
struct ProjectLine {
    // The kind the line states; a form's type (5 or 6) comes from its file.
    vbide::vbext_ComponentType type = vbide::vbext_ct_StdModule;
    std::u16string name;  // given by Module= and Class= lines, else empty
    std::string file;     // relative to the project's folder with \ or /, as UTF-8
};

struct ProjectLines {
    std::u16string name;              // Name="…"
    std::vector<ProjectLine> lines;   // in the file's order
};

struct ProjectEntry {
    // The kind the .vbp line states; a form's type (5 or 6) comes from its file.
    vbide::vbext_ComponentType type = vbide::vbext_ct_StdModule;
    std::u16string name;          // given by Module= and Class= lines, else empty
    std::filesystem::path path;   // resolved against the project's folder
};

struct ProjectFile {
    std::u16string name;  // Name="…"
    std::vector<ProjectEntry> entries;  // in the file's order
};

// Reads the component lines of a .vbp file, resolving no path. Throws VbError naming the file.
ProjectLines ReadProjectLines(const std::filesystem::path& path);

// Reads a .vbp file. Paths are relative to its folder with \ or /; a file name that differs only
// in letter case from one on disk is found too. Throws VbError naming the file.
ProjectFile ReadProjectFile(const std::filesystem::path& path);

// `relative` under `folder`, each part matched without regard to case when it does not exist as
// written.
std::filesystem::path ResolveProjectPath(const std::filesystem::path& folder, const std::u16string& relative);

class FolderNames;

// The paths of one project's components, each resolved when it is asked for: a file there as
// written is taken at one look, else its folder is listed once for a name that differs only in
// letter case. Safe to share between threads.
class ProjectPaths {
public:
    explicit ProjectPaths(std::filesystem::path folder);
    ~ProjectPaths();
    ProjectPaths(const ProjectPaths&) = delete;
    ProjectPaths& operator=(const ProjectPaths&) = delete;

    // `file` (a ProjectLine's) under the project's folder, as ResolveProjectPath finds it.
    std::filesystem::path Resolve(const std::string& file);

private:
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::unique_ptr<FolderNames> names_;  // made at the first file not there as written
};

}  // namespace tavrolin::vbhost
