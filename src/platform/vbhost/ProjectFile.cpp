#include "platform/vbhost/ProjectFile.h"

#include "base/PathText.h"
#include "base/TextHelpers.h"
#include "base/AnsiCodePage.h"
#include "platform/os/Files.h"
#include "base/Utf8.h"
#include "vbtext/Lexer.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace tavrolin::vbhost {

using namespace vbtext;

namespace {

// Text with blanks removed at both ends and one pair of quotes around it.
std::string_view Unquoted(std::string_view value) {
    value = TrimBlanks(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

// Windows-1252 bytes as UTF-8; ASCII, as most are, stays as it is.
std::string AnsiAsUtf8(std::string_view ansi) {
    if (std::ranges::all_of(ansi, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return std::string(ansi);
    return ToUtf8(DecodeAnsi(ansi));
}

std::optional<vbide::vbext_ComponentType> EntryType(std::string_view key) {
    static const std::pair<std::string_view, vbide::vbext_ComponentType> kKeys[] = {
        {"form", vbide::vbext_ct_VBForm},
        {"module", vbide::vbext_ct_StdModule},
        {"class", vbide::vbext_ct_ClassModule},
        {"usercontrol", vbide::vbext_ct_UserControl},
        {"propertypage", vbide::vbext_ct_PropPage},
        {"userdocument", vbide::vbext_ct_DocObject},
        {"designer", vbide::vbext_ct_ActiveXDesigner},
        {"relateddoc", vbide::vbext_ct_RelatedDocument},
        {"resfile32", vbide::vbext_ct_ResFile},
    };
    for (const auto& [name, type] : kKeys)
        if (IsKeyword(key, name)) return type;
    return std::nullopt;
}

}  // namespace

// The names in folders, each folder read once: a project's paths are resolved without a look
// at each file.
class FolderNames {
public:
    // `relative` (UTF-8, \ or /) under `folder`, each part as written when the folder holds that
    // name, else the name it holds that differs only in letter case; as written when neither is
    // there.
    std::filesystem::path Resolve(const std::filesystem::path& folder, std::string bytes) {
#ifdef _WIN32
        // The file systems of Windows ignore letter case: each path is taken as written.
        return folder / PathFromUtf8(bytes);
#endif
        std::replace(bytes.begin(), bytes.end(), '\\', '/');
        if (!bytes.empty() && bytes.find('/') == std::string::npos && bytes != "." && bytes != "..") {
            // A file of the folder itself, as most are.
            Listing& listing = Of(folder);
            if (listing.names.contains(bytes)) return folder / bytes;
            const std::string* other = listing.FoldedMatch(bytes);
            return folder / (other ? *other : bytes);
        }
        const std::filesystem::path parts(std::move(bytes));
        std::filesystem::path written = folder / parts;
        if (parts.is_absolute()) return written;
        std::filesystem::path resolved = folder;
        for (const auto& part : parts) {
            const std::string name = PathToUtf8(part);
            if (name.empty() || name == "." || name == "..") {
                resolved /= part;
                continue;
            }
            Listing& listing = Of(resolved);
            if (listing.names.contains(name)) {
                resolved /= part;
                continue;
            }
            const std::string* other = listing.FoldedMatch(name);
            if (!other) return written;
            resolved /= *other;
        }
        return resolved;
    }

private:
    struct Listing {
        std::unordered_set<std::string> names;
        // The first name of each folded spelling, in the folder's order; made at the first miss.
        std::vector<std::string> order;
        std::unordered_map<std::u16string, const std::string*> folded;
        bool foldedMade = false;

        const std::string* FoldedMatch(const std::string& name) {
            if (!foldedMade) {
                foldedMade = true;
                for (const std::string& held : order) folded.emplace(ToLowerAscii(FromUtf8(held)), &held);
            }
            const auto found = folded.find(ToLowerAscii(FromUtf8(name)));
            return found == folded.end() ? nullptr : found->second;
        }
    };

    Listing& Of(const std::filesystem::path& folder) {
        const std::string key = PathToUtf8(folder);
        const auto known = listings_.find(key);
        if (known != listings_.end()) return known->second;
        Listing& listing = listings_[key];
        // A folder that cannot be listed holds nothing: each path stays as written.
#ifndef _WIN32
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string_view name(entry->d_name);
                if (name == "." || name == "..") continue;
                listing.order.emplace_back(name);
            }
            ::closedir(dir);
        }
#endif
        listing.names.reserve(listing.order.size());
        for (const std::string& name : listing.order) listing.names.insert(name);
        return listing;
    }

    std::unordered_map<std::string, Listing> listings_;  // by the folder's path
};

std::filesystem::path ResolveProjectPath(const std::filesystem::path& folder, const std::u16string& relative) {
    return FolderNames().Resolve(folder, ToUtf8(relative));
}

std::string_view ScanProjectLines(std::string_view text, const std::function<void(const ProjectLineBytes&)>& each) {
    // An editor may have saved it as UTF-8 with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string_view name;
    const auto lineEnd = [](std::string_view rest) {
        const auto* lf = static_cast<const char*>(std::memchr(rest.data(), '\n', rest.size()));
        const std::size_t end = lf ? static_cast<std::size_t>(lf - rest.data()) : rest.size();
        const auto* cr = static_cast<const char*>(std::memchr(rest.data(), '\r', end));
        return cr ? static_cast<std::size_t>(cr - rest.data()) : end;
    };
    // CR LF, a lone CR and a lone LF each end a line. The characters looked for are ASCII, one
    // byte each in Windows-1252.
    while (!text.empty()) {
        const std::size_t end = lineEnd(text);
        const std::string_view trimmed = TrimBlanks(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!trimmed.empty() && trimmed.front() == '[') break;  // add-in sections follow the project
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = TrimBlanks(trimmed.substr(0, equals));
        const std::string_view value = trimmed.substr(equals + 1);
        if (IsKeyword(key, "name")) {
            name = Unquoted(value);
            continue;
        }
        const auto type = EntryType(key);
        if (!type) continue;
        ProjectLineBytes line;
        line.type = *type;
        const std::size_t semicolon = *type == vbide::vbext_ct_StdModule || *type == vbide::vbext_ct_ClassModule
                                          ? value.find(';')
                                          : std::string_view::npos;
        if (semicolon != std::string_view::npos) {
            line.name = Unquoted(value.substr(0, semicolon));
            line.file = Unquoted(value.substr(semicolon + 1));
        } else {
            line.file = Unquoted(value);
        }
        // An entry without a file names no component.
        if (std::ranges::all_of(line.file, [](char c) { return IsBlankChar(c); })) continue;
        each(line);
    }
    return name;
}

ProjectLine DecodedLine(const ProjectLineBytes& line) {
    return {line.type, DecodeAnsi(line.name), AnsiAsUtf8(line.file)};
}

ProjectFile ReadProjectFile(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    ProjectFile project;
    FolderNames folders;
    const std::string bytes = ReadFileBytes(path);
    project.name = DecodeAnsi(ScanProjectLines(bytes, [&](const ProjectLineBytes& bytes) {
        ProjectLine line = DecodedLine(bytes);
        project.entries.push_back({line.type, std::move(line.name), folders.Resolve(folder, std::move(line.file))});
    }));
    return project;
}

ProjectPaths::ProjectPaths(std::filesystem::path folder, std::u16string context)
    : folder_(std::move(folder)), context_(std::move(context)) {}

ProjectPaths::~ProjectPaths() = default;

std::filesystem::path ProjectPaths::Resolve(const std::string& file) {
    std::string portable = file;
    std::replace(portable.begin(), portable.end(), '\\', '/');
#ifdef _WIN32
    return folder_ / PathFromUtf8(file);
#else
    std::filesystem::path written = folder_ / portable;
    // A name the folder holds as written, whatever it is (a dangling link too), is taken as it is.
    struct stat status {};
    if (::lstat(written.c_str(), &status) == 0) return written;
#endif
    const std::lock_guard lock(mutex_);
    if (!names_) names_ = std::make_unique<FolderNames>();
    return names_->Resolve(folder_, std::move(portable));
}

}  // namespace tavrolin::vbhost
