#include "core/InsertRefusal.h"

#include "core/Delivery.h"
#include "core/Generation.h"
#include "core/InsertTarget.h"
#include "core/ModuleQueries.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"

#include <string>
#include <vector>

namespace tavrolin {

namespace {

// "A", "A and B", "A, B and C".
std::u16string JoinedList(const std::vector<std::u16string>& items) {
    std::u16string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? u" and " : u", ";
        text += items[i];
    }
    return text;
}

// The generated procedures the module already has, as "Property Get Name".
std::vector<std::u16string> ExistingProcedures(vbide::CodeModule& module, const PropertyRequest& request) {
    const PropertyProcedures procedures = ProceduresOf(request);
    const struct {
        bool generated;
        vbide::vbext_ProcKind kind;
        const char16_t* heading;
    } candidates[] = {
        {procedures.Get, vbide::vbext_pk_Get, u"Property Get "},
        {procedures.Let, vbide::vbext_pk_Let, u"Property Let "},
        {procedures.Set, vbide::vbext_pk_Set, u"Property Set "},
    };
    std::vector<std::u16string> existing;
    for (const auto& candidate : candidates)
        if (candidate.generated && HasProcedure(module, request.Name, candidate.kind))
            existing.push_back(candidate.heading + request.Name);
    return existing;
}

}  // namespace

std::optional<Refusal> InsertRefusal(vbide::VBComponent& target, const PropertyRequest& request) {
    const std::int32_t type = target.Type();
    const auto targetName = [&] { return ShortenedForMessage(target.Name()); };
    if (!AcceptsInsert(type))
        return Refusal{RequestField::Target,
                       targetName() + u" is " + ComponentKindText(type) +
                           u": Insert writes into class modules, forms, property pages, user controls and user documents"};
    if (request.DefaultMember && !AcceptsDefaultMember(type))
        return Refusal{RequestField::DefaultMember,
                       targetName() + u" is " + ComponentKindText(type) + u": it takes no default property"};

    const auto module = target.CodeModule();
    if (!module) throw StandardError(vberr::ObjectVariableNotSet);
    const std::vector<std::u16string> existing = ExistingProcedures(*module, request);
    if (!existing.empty())
        return Refusal{RequestField::Name,
                       targetName() + u" already has " + JoinedList(existing) + u": choose another property name"};
    if (const auto declared = OtherDeclaredType(DeclarationsOfMemberVariable(*module, request.MemberVariable), request.DataType))
        return Refusal{RequestField::MemberVariable,
                       ShortenedForMessage(request.MemberVariable) + u" is declared As " + ShortenedForMessage(*declared) +
                           u" in " + targetName() + u", not As " + ShortenedForMessage(request.DataType) +
                           u": choose another member variable or data type"};
    if (!GenerateProperty(request).InitText.empty()) {
        const std::u16string eventName = InitEventName(type);
        if (PlaceOfInitStatement(*module, eventName).kind == InitStatementPlace::Kind::NoLineOfItsOwn)
            return Refusal{RequestField::Target, NoLineOfItsOwnText(targetName(), eventName)};
    }
    return std::nullopt;
}

}  // namespace tavrolin
