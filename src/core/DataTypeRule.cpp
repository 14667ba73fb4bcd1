#include "core/DataTypeRule.h"

#include "base/TextHelpers.h"

#include <algorithm>

namespace tavrolin {

const std::vector<std::u16string>& SimpleDataTypes() {
    static const std::vector<std::u16string> types{u"Boolean", u"Byte",   u"Currency", u"Date",   u"Double",
                                                   u"Integer", u"Long",   u"Single",   u"String", u"Variant"};
    return types;
}

const std::vector<std::u16string>& BuiltInObjectTypes() {
    static const std::vector<std::u16string> types{u"Collection", u"Form", u"Control", u"Object"};
    return types;
}

bool IsValueDataType(const std::u16string& dataType) {
    const std::u16string lower = ToLowerAscii(dataType);
    for (const char16_t* name :
         {u"integer", u"long", u"single", u"double", u"currency", u"string", u"date", u"byte", u"boolean"})
        if (lower == name) return true;
    return false;
}

ObjectBoxRule DataTypeRule(const std::u16string& dataType, const ObjectTypeTest& isObjectType,
                           const UserTypeTest& isUserType) {
    if (IsValueDataType(dataType)) return ObjectBoxRule::ForcedOff;
    if (isObjectType(dataType)) return ObjectBoxRule::ForcedOn;
    if (isUserType && isUserType(dataType)) return ObjectBoxRule::ForcedOff;
    return ObjectBoxRule::Free;
}

namespace {

// One of `objectTypes`, compared without regard to case.
ObjectTypeTest AmongTypes(const std::vector<std::u16string>& objectTypes) {
    return [&objectTypes](const std::u16string& name) {
        return std::any_of(objectTypes.begin(), objectTypes.end(), [&](const std::u16string& type) { return TextEquals(type, name); });
    };
}

}  // namespace

ObjectBoxRule DataTypeRule(const std::u16string& dataType, const std::vector<std::u16string>& objectTypes,
                           const UserTypeTest& isUserType) {
    return DataTypeRule(dataType, AmongTypes(objectTypes), isUserType);
}

bool IsUserDefinedType(const std::u16string& dataType, const ObjectTypeTest& isObjectType, const UserTypeTest& isUserType) {
    return isUserType && !IsValueDataType(dataType) &&
           DataTypeRule(dataType, isObjectType, isUserType) == ObjectBoxRule::ForcedOff;
}

bool IsUserDefinedType(const std::u16string& dataType, const std::vector<std::u16string>& objectTypes,
                       const UserTypeTest& isUserType) {
    return IsUserDefinedType(dataType, AmongTypes(objectTypes), isUserType);
}

}  // namespace tavrolin
