#include "platform/vbhost/ProjectFile.h"

#include "base/TextHelpers.h"
#include "base/AnsiCodePage.h"
#include "platform/os/Files.h"
#include "base/Utf8.h"
#include "platform/vbhost/CodeLineSplitter.h"
#include "platform/vbhost/VbLexer.h"

#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <dirent.h>

namespace tavrolin::vbhost {

namespace {

std::u16string Unquoted(std::u16string_view value) {
    value = TrimBlanks(value);
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') value = value.substr(1, value.size() - 2);
    return std::u16string(value);
}

std::optional<vbide::vbext_ComponentType> EntryType(const std::u16string& key) {
    static const std::pair<std::u16string_view, vbide::vbext_ComponentType> kKeys[] = {
        {u"form", vbide::vbext_ct_VBForm},
        {u"module", vbide::vbext_ct_StdModule},
        {u"class", vbide::vbext_ct_ClassModule},
        {u"usercontrol", vbide::vbext_ct_UserControl},
        {u"propertypage", vbide::vbext_ct_PropPage},
        {u"userdocument", vbide::vbext_ct_DocObject},
        {u"designer", vbide::vbext_ct_ActiveXDesigner},
        {u"relateddoc", vbide::vbext_ct_RelatedDocument},
        {u"resfile32", vbide::vbext_ct_ResFile},
    };
    for (const auto& [name, type] : kKeys)
        if (key == name) return type;
    return std::nullopt;
}

// The names in folders, each folder read once: a project's paths are resolved without a look
// at each file.
class FolderNames {
public:
    // `relative` under `folder`, each part as written when the folder holds that name, else the
    // name it holds that differs only in letter case; as written when neither is there.
    std::filesystem::path Resolve(const std::filesystem::path& folder, const std::u16string& relative) {
        std::u16string portable = relative;
        for (char16_t& c : portable)
            if (c == u'\\') c = u'/';
        std::string bytes = ToUtf8(portable);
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
            const std::string& name = part.native();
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
        const auto known = listings_.find(folder.native());
        if (known != listings_.end()) return known->second;
        Listing& listing = listings_[folder.native()];
        // A folder that cannot be listed holds nothing: each path stays as written.
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string_view name(entry->d_name);
                if (name == "." || name == "..") continue;
                listing.order.emplace_back(name);
            }
            ::closedir(dir);
        }
        listing.names.reserve(listing.order.size());
        for (const std::string& name : listing.order) listing.names.insert(name);
        return listing;
    }

    std::unordered_map<std::string, Listing> listings_;  // by the folder's path
};

}  // namespace

std::filesystem::path ResolveProjectPath(const std::filesystem::path& folder, const std::u16string& relative) {
    return FolderNames().Resolve(folder, relative);
}

ProjectFile ReadProjectFile(const std::filesystem::path& path) {
    const std::string bytes = ReadFileBytes(path);
    // An editor may have saved it as UTF-8 with a byte order mark.
    const std::string_view withoutMark = std::string_view(bytes).starts_with("\xEF\xBB\xBF") ? std::string_view(bytes).substr(3)
                                                                                           : std::string_view(bytes);
    const std::u16string text = DecodeAnsi(withoutMark);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    ProjectFile project;
    FolderNames folders;
    const auto lines = SplitCodeLines(text);
    project.entries.reserve(lines.size());
    for (const std::u16string_view line : lines) {
        const std::u16string_view trimmed = TrimBlanks(line);
        if (!trimmed.empty() && trimmed.front() == u'[') break;  // add-in sections follow the project
        const std::size_t equals = trimmed.find(u'=');
        if (equals == std::u16string_view::npos) continue;
        const std::u16string key = ToLowerAscii(std::u16string(TrimBlanks(trimmed.substr(0, equals))));
        const std::u16string_view value = trimmed.substr(equals + 1);
        if (key == u"name") {
            project.name = Unquoted(value);
            continue;
        }
        const auto type = EntryType(key);
        if (!type) continue;
        ProjectEntry entry;
        entry.type = *type;
        std::u16string file = Unquoted(value);
        if (*type == vbide::vbext_ct_StdModule || *type == vbide::vbext_ct_ClassModule) {
            const std::size_t semicolon = value.find(u';');
            if (semicolon != std::u16string_view::npos) {
                entry.name = Unquoted(value.substr(0, semicolon));
                file = Unquoted(value.substr(semicolon + 1));
            }
        }
        if (TrimBlanks(std::u16string_view(file)).empty()) continue;  // an entry without a file names no component
        entry.path = folders.Resolve(folder, file);
        project.entries.push_back(std::move(entry));
    }
    return project;
}

}  // namespace tavrolin::vbhost
