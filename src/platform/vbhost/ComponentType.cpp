#include "platform/vbhost/ComponentType.h"

#include "base/PathText.h"
#include "platform/vbhost/VbLexer.h"

namespace tavrolin::vbhost {

namespace {

std::optional<vbide::vbext_ComponentType> ModuleTypeOfExtension(std::string_view e, bool mdiForm) {
    if (IsKeyword(e, ".cls")) return vbide::vbext_ct_ClassModule;
    if (IsKeyword(e, ".bas")) return vbide::vbext_ct_StdModule;
    if (IsKeyword(e, ".frm")) return mdiForm ? vbide::vbext_ct_VBMDIForm : vbide::vbext_ct_VBForm;
    if (IsKeyword(e, ".pag")) return vbide::vbext_ct_PropPage;
    if (IsKeyword(e, ".ctl")) return vbide::vbext_ct_UserControl;
    if (IsKeyword(e, ".dob")) return vbide::vbext_ct_DocObject;
    if (IsKeyword(e, ".dsr")) return vbide::vbext_ct_ActiveXDesigner;
    return std::nullopt;
}

}  // namespace

std::optional<vbide::vbext_ComponentType> ModuleTypeOf(const std::filesystem::path& path, bool mdiForm) {
    return ModuleTypeOfExtension(PathToUtf8(path.extension()), mdiForm);
}

std::optional<vbide::vbext_ComponentType> ModuleTypeOfName(std::string_view file, bool mdiForm) {
    const std::size_t slash = file.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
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
