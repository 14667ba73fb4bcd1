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

namespace {

// The rule, `isObjectType` telling the built-in object types and the project's classes.
template <typename IsObjectType>
ObjectBoxRule RuleOf(const std::u16string& dataType, IsObjectType&& isObjectType, const UserTypeTest& isUserType) {
    if (IsValueDataType(dataType)) return ObjectBoxRule::ForcedOff;
    if (isObjectType()) return ObjectBoxRule::ForcedOn;
    if (isUserType && isUserType(dataType)) return ObjectBoxRule::ForcedOff;
    return ObjectBoxRule::Free;
}

}  // namespace

ObjectBoxRule DataTypeRule(const std::u16string& dataType, const std::vector<std::u16string>& objectTypes,
                           const UserTypeTest& isUserType) {
    return RuleOf(dataType, [&] {
        return std::any_of(objectTypes.begin(), objectTypes.end(),
                           [&](const std::u16string& type) { return TextEquals(type, dataType); });
    }, isUserType);
}

ObjectBoxRule DataTypeRule(const std::u16string& dataType, const TextList& objectTypes, const UserTypeTest& isUserType) {
    return RuleOf(dataType, [&] {
        for (std::size_t i = 0; i < objectTypes.Size(); ++i)
            if (TextEquals(objectTypes[i], dataType)) return true;
        return false;
    }, isUserType);
}

bool IsUserDefinedType(const std::u16string& dataType, const std::vector<std::u16string>& objectTypes,
                       const UserTypeTest& isUserType) {
    return isUserType && !IsValueDataType(dataType) &&
           DataTypeRule(dataType, objectTypes, isUserType) == ObjectBoxRule::ForcedOff;
}

bool IsUserDefinedType(const std::u16string& dataType, const TextList& objectTypes, const UserTypeTest& isUserType) {
    return isUserType && !IsValueDataType(dataType) &&
           DataTypeRule(dataType, objectTypes, isUserType) == ObjectBoxRule::ForcedOff;
}

}  // namespace tavrolin
