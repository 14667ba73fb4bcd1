#pragma once

#include "base/TextList.h"
#include "base/TextSource.h"
#include "vbide/VBIDE.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrolin {

// The data type names that are object types: the built-in ones, then the project's classes. A
// class named as a type before it (names compare without regard to case) is held again, and left
// out only where the list is read in full (DistinctObjectTypes): looking a name up needs no such
// pass.
using ObjectTypeList = TextList;

// Adds name unless the list holds it already (without regard to case); true when added.
bool AddObjectType(ObjectTypeList& types, const std::u16string& name);

// Adds the names of the active project's class modules, in component order. Does nothing without
// an IDE or an active project; a component the IDE fails to describe is skipped.
void CollectClassNames(const std::shared_ptr<vbide::VBE>& VBInstance, ObjectTypeList& ObjectTypes);

// The types each once, in order: the first of each name.
TextList DistinctObjectTypes(const ObjectTypeList& types);

// The same for a list that takes its texts in only when it needs them: the types are made
// distinct then, once.
std::unique_ptr<TextSource> DistinctObjectTypeSource(std::shared_ptr<const ObjectTypeList> types);

}  // namespace tavrolin
