/*
 * Builds up a property request field by field, with no window behind it. The setters all write
 * into the shared request_, and CurrentRequest returns a copy of it at whatever stage it is.
 * Setting the name can rewrite the member variable, and setting the data type can rewrite the
 * object state, so the order of calls shows in the result.
 */
#include "history/HeadlessInputs.h"

#include "core/DataTypeRule.h"
#include "base/VbError.h"

#include <string>
#include <utility>

namespace tavrolin {

namespace {

// Checking before the cast keeps numbers outside 0 to 3 out of the enums.
void RequireOptionIndex(std::int32_t index) {
    if (index < 0 || index > 3) throw ControlArrayElementError(index);
}

}  // namespace

HeadlessInputs::HeadlessInputs(std::vector<std::u16string> objectTypes) : objectTypes_(std::move(objectTypes)) {
    SetName(u"");
    SetDataType(u"String");
}

void HeadlessInputs::SetName(const std::u16string& text) {
    request_.Name = text;
    if (autoVariable_) request_.MemberVariable = u"m_" + text;
}

void HeadlessInputs::SetDefaultMember(bool value) { request_.DefaultMember = value; }

PropertyRequest HeadlessInputs::CurrentRequest() const { return request_; }
std::u16string HeadlessInputs::NameText() const { return request_.Name; }
std::u16string HeadlessInputs::MemberVariable() const { return request_.MemberVariable; }

void HeadlessInputs::SetArguments(const std::u16string& text) { request_.Arguments = text; }

void HeadlessInputs::SetMemberVariable(const std::u16string& text) {
    request_.MemberVariable = text;
    // Even an empty text ends the proposals, and no setter turns them on again.
    autoVariable_ = false;
}

void HeadlessInputs::SetInitValue(const std::u16string& text) { request_.InitValue = text; }

void HeadlessInputs::SetDataType(const std::u16string& text) {
    request_.DataType = text;
    switch (DataTypeRule(text, objectTypes_)) {
        case ObjectBoxRule::ForcedOff: request_.ObjectState = 0; break;
        case ObjectBoxRule::ForcedOn: request_.ObjectState = 1; break;
        // The state stays as it was: a ForcedOn type followed by a Free one leaves 1.
        case ObjectBoxRule::Free: break;
    }
}

void HeadlessInputs::SetDescription(const std::u16string& text) { request_.Description = text; }

void HeadlessInputs::SetObjectState(std::int32_t value) {
    // Tested before narrowing, since 65536 would become 0 as 16 bits.
    if (value < 0 || value > 2) throw StandardError(vberr::InvalidPropertyValue);
    request_.ObjectState = static_cast<std::int16_t>(value);
}

void HeadlessInputs::SelectKind(std::int32_t index) {
    RequireOptionIndex(index);
    request_.Kind = static_cast<PropertyKind>(index);
}

void HeadlessInputs::SelectScope(std::int32_t index) {
    RequireOptionIndex(index);
    request_.Scope = static_cast<Scope>(index);
}

}  // namespace tavrolin
