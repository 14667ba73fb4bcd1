#include "platform/vbhost/ComponentType.h"

#include "base/TextHelpers.h"
#include "base/Utf8.h"

namespace tavrolin::vbhost {

std::optional<vbide::vbext_ComponentType> ModuleTypeOf(const std::filesystem::path& path, bool mdiForm) {
    const std::u16string extension = ToLowerAscii(FromUtf8(path.extension().string()));
    if (extension == u".cls") return vbide::vbext_ct_ClassModule;
    if (extension == u".bas") return vbide::vbext_ct_StdModule;
    if (extension == u".frm") return mdiForm ? vbide::vbext_ct_VBMDIForm : vbide::vbext_ct_VBForm;
    if (extension == u".pag") return vbide::vbext_ct_PropPage;
    if (extension == u".ctl") return vbide::vbext_ct_UserControl;
    if (extension == u".dob") return vbide::vbext_ct_DocObject;
    if (extension == u".dsr") return vbide::vbext_ct_ActiveXDesigner;
    return std::nullopt;
}

bool HasCodeModule(vbide::vbext_ComponentType type) {
    return type != vbide::vbext_ct_ResFile && type != vbide::vbext_ct_RelatedDocument;
}

}  // namespace tavrolin::vbhost
