#include "platform/vbhost/ComponentType.h"

#include "base/PathText.h"
#include "vbtext/Lexer.h"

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
    // As a path's extension: from the last dot, not of a name that starts with its dot. Every
    // extension of a module has a dot and three letters, so none holds a slash.
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || file[dot - 1] == '/' || file[dot - 1] == '\\') return std::nullopt;
    return ModuleTypeOfExtension(file.substr(dot), mdiForm);
}

bool IsProjectFile(const std::filesystem::path& path) {
    const std::string extension = PathToUtf8(path.extension());
    return IsKeyword(std::string_view(extension), ".vbp");
}

}  // namespace tavrolin::vbhost
