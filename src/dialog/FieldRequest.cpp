#include "dialog/FieldRequest.h"

namespace tavrolin {

std::u16string PropertyNameOf(const std::u16string& variable) {
    if (variable.size() >= 2 && (variable[0] == u'm' || variable[0] == u'M') && variable[1] == u'_')
        return variable.substr(2);
    if (variable.size() >= 2 && variable[0] == u'm' && variable[1] >= u'A' && variable[1] <= u'Z')
        return variable.substr(1);
    return variable;
}

PropertyRequest FieldRequest(const vbtext::DeclaredVariable& variable, const std::u16string& name,
                             const std::u16string& memberVariable, const std::vector<std::u16string>& objectTypes,
                             const UserTypeSource& userTypes,
                             const std::function<std::vector<UserTypeDeclaration>()>& ownTypes,
                             std::optional<bool> readOnly) {
    HeadlessDialog inputs(objectTypes, userTypes);
    inputs.SetName(name);
    inputs.SetMemberVariable(memberVariable);
    inputs.SetDataType(variable.DataType);
    if (variable.IsNew || variable.WithEvents) inputs.SetObjectState(1);
    const bool object = inputs.CurrentRequest().ObjectState == 1;
    const bool wantReadOnly = readOnly.value_or(object);
    inputs.SelectKind(static_cast<std::int32_t>(wantReadOnly ? PropertyKind::ReadOnly : PropertyKind::ReadWrite));
    if (inputs.CurrentRequest().UserDefinedType)
        inputs.SelectScope(static_cast<std::int32_t>(UserTypePropertyScope(variable.DataType, ownTypes())));
    PropertyRequest request = inputs.CurrentRequest();
    request.MemberDeclared = true;
    return request;
}

}  // namespace tavrolin
