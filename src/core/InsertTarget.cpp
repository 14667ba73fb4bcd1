#include "core/InsertTarget.h"

#include "vbide/VBIDE.h"

namespace tavrolin {

bool AcceptsInsert(std::int32_t componentType) {
    return componentType != vbide::vbext_ct_StdModule && componentType != vbide::vbext_ct_ResFile &&
           componentType != vbide::vbext_ct_RelatedDocument;
}

bool AcceptsDefaultMember(std::int32_t componentType) {
    return AcceptsInsert(componentType) && componentType != vbide::vbext_ct_VBForm &&
           componentType != vbide::vbext_ct_VBMDIForm;
}

std::u16string ComponentKindText(std::int32_t componentType) {
    switch (componentType) {
    case vbide::vbext_ct_StdModule: return u"a standard module";
    case vbide::vbext_ct_ClassModule: return u"a class module";
    case vbide::vbext_ct_ResFile: return u"a resource file";
    case vbide::vbext_ct_VBForm: return u"a form";
    case vbide::vbext_ct_VBMDIForm: return u"an MDI form";
    case vbide::vbext_ct_PropPage: return u"a property page";
    case vbide::vbext_ct_UserControl: return u"a user control";
    case vbide::vbext_ct_DocObject: return u"a user document";
    case vbide::vbext_ct_RelatedDocument: return u"a related document";
    case vbide::vbext_ct_ActiveXDesigner: return u"a designer";
    default: return u"a component";
    }
}

}  // namespace tavrolin
