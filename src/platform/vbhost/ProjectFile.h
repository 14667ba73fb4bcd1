#pragma once

#include "vbide/VBIDE.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::vbhost {

// A component line of a .vbp, as written.
struct ProjectLine {
    // The kind the line states; a form's type (5 or 6) comes from its file.
    vbide::vbext_ComponentType type = vbide::vbext_ct_StdModule;
    std::u16string name;  // given by Module= and Class= lines, else empty
    std::string file;     // relative to the project's folder with \ or /, as UTF-8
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

// A component line of a .vbp as spans of its bytes (Windows-1252), not yet decoded.
struct ProjectLineBytes {
    vbide::vbext_ComponentType type = vbide::vbext_ct_StdModule;  // as in ProjectLine
    std::string_view name;  // given by Module= and Class= lines, else empty
    std::string_view file;  // relative to the project's folder with \ or /
};

// Hands each component line of a .vbp's bytes to `each` in the file's order; returns the
// project's Name="…" as bytes. Nothing is decoded or resolved.
std::string_view ScanProjectLines(std::string_view bytes, const std::function<void(const ProjectLineBytes&)>& each);

// The line with its name decoded and its file as UTF-8.
ProjectLine DecodedLine(const ProjectLineBytes& line);

// Reads a .vbp file. Paths are relative to its folder with \ or /; a file name that differs only
// in letter case from one on disk is found too. Throws VbError naming the file.
ProjectFile ReadProjectFile(const std::filesystem::path& path);

// `relative` under `folder`, each part matched without regard to case when it does not exist as
// written.
std::filesystem::path ResolveProjectPath(const std::filesystem::path& folder, const std::u16string& relative);

class FolderNames;

// The paths of one project's components, each resolved when it is asked for: a file there as
// written is taken at one look, else its folder is listed once for a name that differs only in
// letter case. Safe to share between threads. It also holds what is added to the errors of
// reading them, naming the project.
class ProjectPaths {
public:
    ProjectPaths(std::filesystem::path folder, std::u16string context);
    ~ProjectPaths();
    ProjectPaths(const ProjectPaths&) = delete;
    ProjectPaths& operator=(const ProjectPaths&) = delete;

    // `file` (a ProjectLine's) under the project's folder, as ResolveProjectPath finds it.
    std::filesystem::path Resolve(const std::string& file);
    const std::u16string& Context() const { return context_; }

private:
    std::filesystem::path folder_;
    std::u16string context_;
    std::mutex mutex_;
    std::unique_ptr<FolderNames> names_;  // made at the first file not there as written
};

}  // namespace tavrolin::vbhost
