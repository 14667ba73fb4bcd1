#pragma once

#include "platform/vbhost/FileComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace tavrolin::workbench {

// What Add-Ins > Implement Interface needs of the generator; the program gives it (the workbench
// itself generates nothing).
class InterfaceRefactoring {
public:
    virtual ~InterfaceRefactoring() = default;
    // The interfaces the component's Implements statements name that the project holds, in order.
    virtual std::vector<std::u16string> Implemented(vbhost::FileComponent& component) = 0;
    // Gives the component the procedures of that interface it lacks; why not, one line each,
    // with nothing changed, when it cannot.
    virtual std::vector<std::u16string> Apply(const std::shared_ptr<vbhost::FileComponent>& component,
                                              const std::u16string& interfaceName) = 0;
};

}  // namespace tavrolin::workbench
