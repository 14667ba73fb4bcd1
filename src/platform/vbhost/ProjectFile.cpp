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
        const std::filesystem::path parts(ToUtf8(portable));
        const std::filesystem::path written = folder / parts;
        if (parts.is_absolute()) return written;
        std::filesystem::path resolved = folder;
        for (const auto& part : parts) {
            const std::string name = part.string();
            if (name.empty() || name == "." || name == "..") {
                resolved /= part;
                continue;
            }
            const Listing& listing = Of(resolved);
            if (listing.names.contains(name)) {
                resolved /= part;
                continue;
            }
            const auto folded = listing.folded.find(ToLowerAscii(FromUtf8(name)));
            if (folded == listing.folded.end()) return written;
            resolved /= folded->second;
        }
        return resolved;
    }

private:
    struct Listing {
        std::unordered_set<std::string> names;
        std::unordered_map<std::u16string, std::string> folded;  // the first of each folded name
    };

    const Listing& Of(const std::filesystem::path& folder) {
        const auto known = listings_.find(folder.native());
        if (known != listings_.end()) return known->second;
        Listing listing;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::string name = it->path().filename().string();
            listing.folded.emplace(ToLowerAscii(FromUtf8(name)), name);
            listing.names.insert(std::move(name));
        }
        return listings_.emplace(folder.native(), std::move(listing)).first->second;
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
    for (const std::u16string_view line : SplitCodeLines(text)) {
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
