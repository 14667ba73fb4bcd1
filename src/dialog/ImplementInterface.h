#pragma once

#include "dialog/HeadlessDialog.h"
#include "vbide/VBIDE.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrolin {

// The interface names the module's Implements statements give, in order.
std::vector<std::u16string> ImplementedInterfaces(vbide::CodeModule& module);

// The project's component of that name (compared without regard to case), or null.
std::shared_ptr<vbide::VBComponent> ComponentNamed(vbide::VBProject& project, const std::u16string& name);

// Gives a class that implements `interfaceName` the private procedures VB requires for each
// public member of the interface module that the class lacks: for a property, its Get, Let and
// Set as the interface has them (`Private Property Get IShape_Area() As Double`), forwarding to
// the class's own property of that name when it has one, else reading and writing a new member
// variable declared (and initialised) as Insert declares one for that name; for a Sub or
// Function an empty procedure. Each takes the interface's parameters as written, so that its
// declaration matches. Each is inserted as Insert inserts procedures, at the caret. Why it cannot
// be done, one line each, when it cannot, and nothing is changed; otherwise none.
std::vector<std::u16string> ImplementInterface(const std::shared_ptr<vbide::VBComponent>& component,
                                               vbide::CodeModule& interfaceModule,
                                               const std::u16string& interfaceName,
                                               const std::vector<std::u16string>& objectTypes,
                                               const UserTypeSource& userTypes);

}  // namespace tavrolin
