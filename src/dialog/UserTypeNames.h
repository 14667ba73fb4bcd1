#pragma once

#include "vbide/VBIDE.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrolin {

// The user-defined types the selected component may name: its own and the public ones of the
// active project's standard and class modules, each once. Empty without an IDE or an active
// project; a component the IDE fails to describe or read is skipped.
std::vector<std::u16string> CollectUserTypes(const std::shared_ptr<vbide::VBE>& VBInstance);

}  // namespace tavrolin
