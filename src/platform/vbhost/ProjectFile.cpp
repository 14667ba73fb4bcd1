#include "platform/vbhost/ProjectFile.h"

#include "base/TextHelpers.h"
#include "base/AnsiCodePage.h"
#include "platform/os/Files.h"
#include "base/Utf8.h"
#include "platform/vbhost/CodeLineSplitter.h"
#include "platform/vbhost/VbLexer.h"

#include <system_error>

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

}  // namespace

std::filesystem::path ResolveProjectPath(const std::filesystem::path& folder, const std::u16string& relative) {
    std::u16string portable = relative;
    for (char16_t& c : portable)
        if (c == u'\\') c = u'/';
    const std::filesystem::path written = folder / std::filesystem::path(ToUtf8(portable));
    std::error_code error;
    if (std::filesystem::exists(written, error)) return written;

    std::filesystem::path resolved = folder;
    for (const auto& part : std::filesystem::path(ToUtf8(portable))) {
        std::filesystem::path next = resolved / part;
        if (!std::filesystem::exists(next, error)) {
            const std::u16string wanted = ToLowerAscii(FromUtf8(part.string()));
            for (const auto& entry : std::filesystem::directory_iterator(resolved, error)) {
                if (ToLowerAscii(FromUtf8(entry.path().filename().string())) == wanted) {
                    next = entry.path();
                    break;
                }
            }
        }
        resolved = next;
    }
    return std::filesystem::exists(resolved, error) ? resolved : written;
}

ProjectFile ReadProjectFile(const std::filesystem::path& path) {
    const std::string bytes = ReadFileBytes(path);
    // An editor may have saved it as UTF-8 with a byte order mark.
    const std::string_view withoutMark = std::string_view(bytes).starts_with("\xEF\xBB\xBF") ? std::string_view(bytes).substr(3)
                                                                                           : std::string_view(bytes);
    const std::u16string text = DecodeAnsi(withoutMark);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    ProjectFile project;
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
        entry.path = ResolveProjectPath(folder, file);
        project.entries.push_back(std::move(entry));
    }
    return project;
}

}  // namespace tavrolin::vbhost
