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

}  // namespace tavrolin
