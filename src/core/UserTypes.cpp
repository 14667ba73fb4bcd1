#include "core/UserTypes.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "vbtext/Statements.h"

#include <string_view>

namespace tavrolin {

std::vector<UserTypeDeclaration> UserTypeDeclarations(const std::u16string& declarationLines) {
    std::vector<UserTypeDeclaration> types;
    for (const std::u16string& line : vbtext::LogicalLinesOf(declarationLines)) {
        const auto block = vbtext::ReadBlockStatement(std::u16string_view(line));
        if (block && block->IsType && block->Alone && IsValidName(std::u16string(block->Name), false, false))
            types.push_back({std::u16string(block->Name), block->IsPrivate});
    }
    return types;
}

std::vector<UserTypeDeclaration> DeclaredUserTypes(vbide::CodeModule& module) {
    const std::int32_t count = module.CountOfDeclarationLines();
    if (count < 1) return {};
    return UserTypeDeclarations(module.Lines(1, count));
}

std::vector<std::u16string> PublicUserTypes(vbide::VBComponent& component) {
    const vbide::vbext_ComponentType type = component.Type();
    if (type != vbide::vbext_ct_StdModule && type != vbide::vbext_ct_ClassModule) return {};
    const std::shared_ptr<vbide::CodeModule> module = component.CodeModule();
    if (!module) return {};
    std::vector<std::u16string> names;
    for (const UserTypeDeclaration& declared : DeclaredUserTypes(*module))
        if (!declared.Private) names.push_back(declared.Name);
    return names;
}

Scope UserTypePropertyScope(const std::u16string& dataType, const std::vector<UserTypeDeclaration>& ownTypes) {
    for (const UserTypeDeclaration& declared : ownTypes)
        if (TextEquals(declared.Name, dataType)) return declared.Private ? Scope::Private : Scope::Friend;
    return Scope::Friend;
}

void UserTypeList::Add(const std::u16string& name) {
    if (folded_.insert(ToLowerAscii(name)).second) names_.push_back(name);
}

std::vector<std::u16string> VisibleUserTypes(vbide::VBComponents* components, vbide::VBComponent* own) {
    UserTypeList types;
    std::u16string ownName;
    if (own) {
        try {
            ownName = own->Name();
            if (const std::shared_ptr<vbide::CodeModule> module = own->CodeModule())
                for (const UserTypeDeclaration& declared : DeclaredUserTypes(*module)) types.Add(declared.Name);
        } catch (const VbError&) {
            // only the project's types
        }
    }
    if (!components) return types.Take();
    std::int32_t count = 0;
    try {
        count = components->Count();
    } catch (const VbError&) {
        return types.Take();
    }
    for (std::int32_t i = 1; i <= count; ++i) {
        try {
            const std::shared_ptr<vbide::VBComponent> component = components->Item(i);
            if (!component || (own && TextEquals(component->Name(), ownName))) continue;
            for (const std::u16string& name : PublicUserTypes(*component)) types.Add(name);
        } catch (const VbError&) {
            // the next component
        }
    }
    return types.Take();
}

}  // namespace tavrolin
