#include "dialog/ObjectTypes.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"

#include <algorithm>
#include <unordered_set>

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
    // The names held so far, folded as TextEquals compares them: one look-up per class.
    std::unordered_set<std::u16string> held;
    held.reserve(ObjectTypes.size() + static_cast<std::size_t>(std::max(count, 0)));
    for (const std::u16string& type : ObjectTypes) held.insert(ToLowerAscii(type));
    for (std::int32_t i = 1; i <= count; ++i) {
        try {
            const auto component = components->Item(i);
            if (!component || component->Type() != vbide::vbext_ct_ClassModule) continue;
            std::u16string name = component->Name();
            if (held.insert(ToLowerAscii(name)).second) ObjectTypes.push_back(std::move(name));
        } catch (const VbError&) {
            // the next component
        }
    }
}

}  // namespace tavrolin
