#include "dialog/UserTypeNames.h"

#include "base/VbError.h"
#include "core/UserTypes.h"

namespace tavrolin {

std::vector<std::u16string> CollectUserTypes(const std::shared_ptr<vbide::VBE>& VBInstance) {
    if (!VBInstance) return {};
    std::shared_ptr<vbide::VBComponents> components;
    std::shared_ptr<vbide::VBComponent> selected;
    try {
        const auto project = VBInstance->ActiveVBProject();
        if (!project) return {};
        components = project->VBComponents();
    } catch (const VbError&) {
        return {};
    }
    try {
        selected = VBInstance->SelectedVBComponent();
    } catch (const VbError&) {
        // the project's public types only
    }
    return VisibleUserTypes(components.get(), selected.get());
}

}  // namespace tavrolin
