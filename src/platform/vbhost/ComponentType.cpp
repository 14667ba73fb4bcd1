/*
 * Classifies files by their extension alone; the caller supplies the MDI flag, which matters just
 * for .frm.
 */
#include "platform/vbhost/ComponentType.h"

#include "platform/vbhost/VbLexer.h"

namespace tavrolin::vbhost {

std::optional<vbide::vbext_ComponentType> ModuleTypeOf(const std::filesystem::path& path, bool mdiForm) {
    const std::string extension = path.extension().string();
    // The view points into the local string, which must stay alive for the comparisons below.
    const std::string_view e = extension;
    if (IsKeyword(e, ".cls")) return vbide::vbext_ct_ClassModule;
    if (IsKeyword(e, ".bas")) return vbide::vbext_ct_StdModule;
    if (IsKeyword(e, ".frm")) return mdiForm ? vbide::vbext_ct_VBMDIForm : vbide::vbext_ct_VBForm;
    if (IsKeyword(e, ".pag")) return vbide::vbext_ct_PropPage;
    if (IsKeyword(e, ".ctl")) return vbide::vbext_ct_UserControl;
    if (IsKeyword(e, ".dob")) return vbide::vbext_ct_DocObject;
    if (IsKeyword(e, ".dsr")) return vbide::vbext_ct_ActiveXDesigner;
    // The empty result lets a caller refuse the file as no module.
    return std::nullopt;
}

bool IsProjectFile(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return IsKeyword(std::string_view(extension), ".vbp");
}

}  // namespace tavrolin::vbhost
