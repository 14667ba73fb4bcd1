#pragma once

#include "platform/vbhost/Host.h"
#include "platform/workbench/FieldRefactoring.h"
#include "platform/workbench/InterfaceRefactoring.h"

#include <memory>

namespace tavrolin {

// The workbench's Encapsulate Fields over the generator and Insert, with the object types and
// user-defined types of the host's active project.
std::shared_ptr<workbench::FieldRefactoring> MakeFieldRefactoring(vbhost::Host& host);

// The workbench's Implement Interface over the generator, with the interfaces and types of the
// host's active project.
std::shared_ptr<workbench::InterfaceRefactoring> MakeInterfaceRefactoring(vbhost::Host& host);

}  // namespace tavrolin
