#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavrolin {

// The ten simple types of the data type list, in the order they are added.
const std::vector<std::u16string>& SimpleDataTypes();  // Boolean ... Variant

// The object types every list starts with: Collection, Form, Control, Object.
const std::vector<std::u16string>& BuiltInObjectTypes();

// True for the nine simple types that force the object box off (every simple type but Variant),
// compared after lower-casing.
bool IsValueDataType(const std::u16string& dataType);

// What the data-type rule does to the object box ("It is an &Object").
enum class ObjectBoxRule {
    ForcedOff,  // set to 0 and disabled: one of the nine value types, or a user-defined type
    ForcedOn,   // set to 1 and disabled: a known object type
    Free,       // enabled, keeps its value: Variant, an empty text, an unknown class
};

// Whether a name is one of the user-defined types the module may name (Type ... End Type).
using UserTypeTest = std::function<bool(const std::u16string&)>;

// The data-type rule: the value types first, then `objectTypes` (the built-in object types and
// the project's classes), looked up without regard to case, then the user-defined types, which
// force the box off; `isUserType` (may be empty: none) is asked only for a type the first two
// leave free.
ObjectBoxRule DataTypeRule(const std::u16string& dataType, const std::vector<std::u16string>& objectTypes,
                           const UserTypeTest& isUserType = {});

// True when the rule takes the data type as a user-defined type: passed by reference, never an
// object.
bool IsUserDefinedType(const std::u16string& dataType, const std::vector<std::u16string>& objectTypes,
                       const UserTypeTest& isUserType);

// Whether a name is one of the object types (compared without regard to case).
using ObjectTypeTest = std::function<bool(const std::u16string&)>;

// The same, the object types told by `isObjectType`.
ObjectBoxRule DataTypeRule(const std::u16string& dataType, const ObjectTypeTest& isObjectType,
                           const UserTypeTest& isUserType = {});
bool IsUserDefinedType(const std::u16string& dataType, const ObjectTypeTest& isObjectType, const UserTypeTest& isUserType);

}  // namespace tavrolin
