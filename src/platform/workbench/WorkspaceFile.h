#pragma once

#include "platform/os/FileStamp.h"
#include "platform/workbench/WorkspaceFormat.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin::workbench {

// A project's workspace file (the .vbw beside the .vbp, Windows-1252 with CR LF lines), read when
// the project opens and written when it closes. One that cannot be read (not a regular file, no
// permission, too large, a line not in the workspace form) is never replaced: the project opens
// without it and nothing in it is lost. Nor is one another program changed since it was read.
class WorkspaceFile {
public:
    static std::filesystem::path PathFor(const std::filesystem::path& project);

    // Reads the workspace of `project`; a missing file is an empty workspace.
    explicit WorkspaceFile(const std::filesystem::path& project);

    const std::filesystem::path& Path() const { return path_; }
    const std::vector<WorkspaceLine>& Lines() const { return parsed_; }
    // Why the file cannot be read, naming it; nothing when it could.
    const std::optional<std::u16string>& Problem() const { return problem_; }

    // Replaces the file atomically with the places `now` gives (see MergedWorkspace), when that
    // changes it. Throws VbError naming the file: it cannot be read or written, or another
    // program changed it since.
    void Write(const std::vector<WorkspaceLine>& now);

private:
    std::filesystem::path path_;
    std::vector<std::u16string> lines_;  // as read or last written
    std::vector<WorkspaceLine> parsed_;
    std::optional<std::u16string> problem_;
    FileStamp stamp_;
};

}  // namespace tavrolin::workbench
