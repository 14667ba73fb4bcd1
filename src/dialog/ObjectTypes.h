#pragma once

#include "base/TextList.h"
#include "base/TextSource.h"
#include "vbide/VBIDE.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrolin {

// The data type names that are object types: the built-in ones, then the project's classes, as
// the IDE told them one by one or where it keeps them. A class named as a type before it (names
// compare without regard to case) is left out only where the list is read in full: looking a
// name up needs no such pass.
class ObjectTypeList {
public:
    // Adds name unless the list holds it already; true when added.
    bool Add(const std::u16string& name);
    // Adds name after the others, whether or not the list holds it.
    void Append(std::u16string_view name) { listed_.Add(name); }
    // The class names where the IDE keeps them, after the names added.
    void TakeClasses(std::shared_ptr<const vbide::ClassModuleNames> classes) { classes_ = std::move(classes); }

    // A type of this name. An IDE that fails to tell its classes holds none.
    bool Holds(const std::u16string& name) const;
    // Every type once, in order: the first of each name. An IDE that fails to tell its classes
    // adds none.
    TextList Distinct() const;
    bool Empty() const { return listed_.Empty() && Distinct().Empty(); }

private:
    bool Listed(const std::u16string& name) const;

    TextList listed_;
    std::shared_ptr<const vbide::ClassModuleNames> classes_;
};

// Adds the names of the active project's class modules, in component order. Does nothing without
// an IDE or an active project; a component the IDE fails to describe is skipped.
void CollectClassNames(const std::shared_ptr<vbide::VBE>& VBInstance, ObjectTypeList& ObjectTypes);

// The distinct types for a list that takes its texts in only when it needs them: they are read
// then, once.
std::unique_ptr<TextSource> DistinctObjectTypeSource(std::shared_ptr<const ObjectTypeList> types);

}  // namespace tavrolin
