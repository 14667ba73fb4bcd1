#pragma once

#include "base/TextList.h"
#include "vbide/VBIDE.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrolin {

// The data type names that are object types, each once: names compare without regard to case.
using ObjectTypeList = TextList;

// Adds name unless the list holds it already (without regard to case); true when added.
bool AddObjectType(ObjectTypeList& types, const std::u16string& name);

// Adds the names of the active project's class modules, in component order, skipping names the
// list holds already. Does nothing without an IDE or an active project; a component the IDE
// fails to describe is skipped.
void CollectClassNames(const std::shared_ptr<vbide::VBE>& VBInstance, ObjectTypeList& ObjectTypes);

}  // namespace tavrolin
