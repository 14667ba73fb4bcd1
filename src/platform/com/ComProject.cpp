#include "platform/com/ComObjects.h"

#include <vector>

namespace tavrolin::com {

std::u16string ComComponent::Name() { return object_.Get(u"Name").AsText(); }

vbide::vbext_ComponentType ComComponent::Type() {
    return static_cast<vbide::vbext_ComponentType>(object_.Get(u"Type").AsLong());
}

std::shared_ptr<vbide::CodeModule> ComComponent::CodeModule() {
    return std::make_shared<ComCodeModule>(object_.Object(u"CodeModule"));
}

std::int32_t ComComponents::Count() { return object_.Get(u"Count").AsLong(); }

std::shared_ptr<vbide::VBComponent> ComComponents::Item(std::int32_t Index) {
    std::vector<Variant> args;
    args.push_back(Variant::Long(Index));
    return std::make_shared<ComComponent>(object_.Object(u"Item", std::move(args)));
}

std::shared_ptr<vbide::VBComponents> ComProject::VBComponents() {
    return std::make_shared<ComComponents>(object_.Object(u"VBComponents"));
}

}  // namespace tavrolin::com
