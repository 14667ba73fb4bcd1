/*
 * Builds a PropertyRequest from single inputs, applying the rules that link them: a name can set
 * the member variable, and a data type can set the object state. Setters write straight into one
 * request, so their order matters where two of them touch the same field.
 */
#include "app/GenerateInputs.h"

#include "core/DataTypeRule.h"
#include "base/VbError.h"

#include <string>
#include <utility>

namespace tavrolin {

namespace {

// Keeps the index within 0 to 3, so that the casts to PropertyKind and Scope below get only those
// values.
void RequireOptionIndex(std::int32_t index) {
    if (index < 0 || index > 3) throw ControlArrayElementError(index);
}

}  // namespace

GenerateInputs::GenerateInputs(std::vector<std::u16string> objectTypes) : objectTypes_(std::move(objectTypes)) {
    // Goes through the setters, so the derived member variable and object state match the starting
    // name and type.
    SetName(u"");
    SetDataType(u"String");
}

void GenerateInputs::SetName(const std::u16string& text) {
    request_.Name = text;
    // With the name Count the variable becomes m_Count, until SetMemberVariable turns this off.
    if (autoVariable_) request_.MemberVariable = u"m_" + text;
}

void GenerateInputs::SetDefaultMember(bool value) { request_.DefaultMember = value; }

PropertyRequest GenerateInputs::CurrentRequest() const { return request_; }
std::u16string GenerateInputs::NameText() const { return request_.Name; }
std::u16string GenerateInputs::MemberVariable() const { return request_.MemberVariable; }

void GenerateInputs::SetArguments(const std::u16string& text) { request_.Arguments = text; }

void GenerateInputs::SetMemberVariable(const std::u16string& text) {
    request_.MemberVariable = text;
    autoVariable_ = false;
}

void GenerateInputs::SetInitValue(const std::u16string& text) { request_.InitValue = text; }

void GenerateInputs::SetDataType(const std::u16string& text) {
    request_.DataType = text;
    // A forced rule overwrites an object state set earlier; a free one leaves it as it was.
    switch (DataTypeRule(text, objectTypes_)) {
        case ObjectBoxRule::ForcedOff: request_.ObjectState = 0; break;
        case ObjectBoxRule::ForcedOn: request_.ObjectState = 1; break;
        case ObjectBoxRule::Free: break;
    }
}

void GenerateInputs::SetDescription(const std::u16string& text) { request_.Description = text; }

void GenerateInputs::SetObjectState(std::int32_t value) {
    if (value < 0 || value > 2) throw VbError(vberr::InvalidPropertyValue, u"Invalid property value");
    request_.ObjectState = static_cast<std::int16_t>(value);
}

void GenerateInputs::SelectKind(std::int32_t index) {
    RequireOptionIndex(index);
    request_.Kind = static_cast<PropertyKind>(index);
}

void GenerateInputs::SelectScope(std::int32_t index) {
    RequireOptionIndex(index);
    request_.Scope = static_cast<Scope>(index);
}

}  // namespace tavrolin
