#include "dialog/UserTypeNames.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "vbtext/Keywords.h"
#include "core/UserTypes.h"

#include <algorithm>
#include <utility>

namespace tavrolin {

namespace {

std::vector<std::u16string> CollectUserTypes(vbide::VBE& ide) {
    std::shared_ptr<vbide::VBComponents> components;
    std::shared_ptr<vbide::VBComponent> selected;
    try {
        const auto project = ide.ActiveVBProject();
        if (!project) return {};
        components = project->VBComponents();
    } catch (const VbError&) {
        return {};
    }
    try {
        selected = ide.SelectedVBComponent();
    } catch (const VbError&) {
        // the project's public types only
    }
    return VisibleUserTypes(components.get(), selected.get());
}

}  // namespace

void UserTypeNames::Reset(std::shared_ptr<vbide::VBE> VBInstance) {
    ide_ = std::move(VBInstance);
    names_.reset();
}

const std::vector<std::u16string>& UserTypeNames::Names() {
    if (!names_) names_ = ide_ ? CollectUserTypes(*ide_) : std::vector<std::u16string>();
    return *names_;
}

bool UserTypeNames::Holds(const std::u16string& dataType) {
    if (dataType.empty() || vbtext::IsReservedWord(dataType)) return false;
    return std::ranges::any_of(Names(), [&](const std::u16string& name) { return TextEquals(name, dataType); });
}

}  // namespace tavrolin
