/*
 * Reads a project's window places once, at construction, and later writes them back merged with
 * the current ones. The raw lines are kept beside the parsed ones because Write merges into the
 * text as it was read. A failed read is recorded as a problem instead of thrown, and from then on
 * Write refuses to touch the file.
 */
#include "platform/workbench/WorkspaceFile.h"

#include "base/VbError.h"
#include "platform/os/AnsiTextFile.h"
#include "platform/os/Files.h"

#include <cerrno>

namespace tavrolin::workbench {

namespace {

// A line for each component: far more than any project has.
constexpr std::uint64_t kMostBytes = 4u << 20;

std::u16string Digits(std::size_t value) {
    const std::string text = std::to_string(value);
    return {text.begin(), text.end()};
}

}  // namespace

std::filesystem::path WorkspaceFile::PathFor(const std::filesystem::path& project) {
    return std::filesystem::path(project).replace_extension(".vbw");
}

WorkspaceFile::WorkspaceFile(const std::filesystem::path& project) : path_(PathFor(project)) {
    try {
        FileStamp stamp;
        const std::string bytes = ReadFileBytesAtMost(path_, kMostBytes, "a workspace file can hold", &stamp);
        std::vector<std::u16string> lines = SplitAnsiLines(WithoutByteOrderMark(bytes));
        // Filled locally and moved into the members only once every line has parsed, so one bad
        // line leaves no half-read workspace.
        std::vector<WorkspaceLine> parsed;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            auto line = ParseWorkspaceLine(lines[i]);
            if (!line) {
                // Blank lines are skipped but still counted, so the number matches the file's own.
                problem_ = path_.u16string() + u": line " + Digits(i + 1) +
                           u" is not the place of a window.";
                return;
            }
            parsed.push_back(std::move(*line));
        }
        lines_ = std::move(lines);
        parsed_ = std::move(parsed);
        stamp_ = stamp;
    } catch (const VbError& error) {
        // A missing file is an empty workspace; anything else there is not ours to replace.
        std::error_code ignored;
        // symlink_status does not follow links, so a dangling link counts as present and becomes a
        // problem.
        if (std::filesystem::symlink_status(path_, ignored).type() == std::filesystem::file_type::not_found) return;
        problem_ = error.Description();
    }
}

void WorkspaceFile::Write(const std::vector<WorkspaceLine>& now) {
    if (problem_) ThrowFileError(path_, "Cannot read", EINVAL);
    std::vector<std::u16string> lines = MergedWorkspace(lines_, now);
    // Equal lines are still written when no file exists yet.
    if (lines == lines_ && stamp_.exists) return;
    // The new stamp replaces the old, so a later Write compares against this one's result.
    stamp_ = WriteAnsiLines(path_, lines, &stamp_);
    lines_ = std::move(lines);
}

}  // namespace tavrolin::workbench
