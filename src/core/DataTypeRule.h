#pragma once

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

// The data-type rule: the value types first, then `userTypes` (the user-defined types the module
// may name), then `objectTypes` (the built-in object types and the project's classes), looked up
// without regard to case.
ObjectBoxRule DataTypeRule(const std::u16string& dataType, const std::vector<std::u16string>& objectTypes,
                           const std::vector<std::u16string>& userTypes = {});

// True when `userTypes` holds the data type, compared without regard to case.
bool IsUserType(const std::u16string& dataType, const std::vector<std::u16string>& userTypes);

}  // namespace tavrolin
