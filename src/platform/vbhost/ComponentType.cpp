#include "platform/vbhost/ComponentType.h"
#include "base/PathText.h"

#include "vbtext/Lexer.h"

#include <algorithm>

namespace tavrolin::vbhost {

using namespace vbtext;

namespace {

std::optional<vbide::vbext_ComponentType> ModuleTypeOfExtension(std::string_view e, bool mdiForm) {
    if (e.size() != 4 || e[0] != '.') return std::nullopt;
    const char folded[] = {static_cast<char>(FoldAscii(e[1])), static_cast<char>(FoldAscii(e[2])), static_cast<char>(FoldAscii(e[3]))};
    const std::string_view x(folded, 3);
    if (x == "cls") return vbide::vbext_ct_ClassModule;
    if (x == "bas") return vbide::vbext_ct_StdModule;
    if (x == "frm") return mdiForm ? vbide::vbext_ct_VBMDIForm : vbide::vbext_ct_VBForm;
    if (x == "pag") return vbide::vbext_ct_PropPage;
    if (x == "ctl") return vbide::vbext_ct_UserControl;
    if (x == "dob") return vbide::vbext_ct_DocObject;
    if (x == "dsr") return vbide::vbext_ct_ActiveXDesigner;
    return std::nullopt;
}

}  // namespace

std::optional<vbide::vbext_ComponentType> ModuleTypeOf(const std::filesystem::path& path, bool mdiForm) {
    return ModuleTypeOfExtension(PathToUtf8(path.extension()), mdiForm);
}

std::optional<vbide::vbext_ComponentType> ModuleTypeOfName(std::string_view file, bool mdiForm) {
    const auto slash = std::find_if(file.rbegin(), file.rend(), [](char c) { return c == '/' || c == '\\'; });
    const std::string_view name = file.substr(static_cast<std::size_t>(file.rend() - slash));
    // As a path's extension: from the last dot, not of a name that is only dots or starts with its dot.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name == "..") return std::nullopt;
    return ModuleTypeOfExtension(name.substr(dot), mdiForm);
}

bool IsProjectFile(const std::filesystem::path& path) {
    const std::string extension = PathToUtf8(path.extension());
    return IsKeyword(std::string_view(extension), ".vbp");
}

}  // namespace tavrolin::vbhost
