#include "dialog/ObjectTypes.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"

#include <algorithm>

namespace tavrolin {

bool AddObjectType(ObjectTypeList& types, const std::u16string& name) {
    if (std::ranges::any_of(types, [&](const std::u16string& type) { return TextEquals(type, name); })) return false;
    types.push_back(name);
    return true;
}

void CollectClassNames(const std::shared_ptr<vbide::VBE>& VBInstance, ObjectTypeList& ObjectTypes) {
    if (!VBInstance) return;
    std::shared_ptr<vbide::VBComponents> components;
    try {
        const auto project = VBInstance->ActiveVBProject();
        if (!project) return;
        components = project->VBComponents();
    } catch (const VbError&) {
        return;
    }
    if (!components) return;
    std::int32_t count = 0;
    try {
        count = components->Count();
    } catch (const VbError&) {
        return;
    }
    for (std::int32_t i = 1; i <= count; ++i) {
        try {
            const auto component = components->Item(i);
            if (component && component->Type() == vbide::vbext_ct_ClassModule) AddObjectType(ObjectTypes, component->Name());
        } catch (const VbError&) {
            // the next component
        }
    }
}

}  // namespace tavrolin
