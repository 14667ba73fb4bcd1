#pragma once

#include "vbide/VBIDE.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin {

// The user-defined types the selected component may name: its own and the public ones of the
// active project's standard and class modules, each once. They are read from the IDE when first
// asked for, since that reads every module of the project; a name VB reserves (every simple
// type) is never one of them and asks nothing.
class UserTypeNames {
public:
    // Forgets what was read; the names are read from this IDE (may be null: none) when asked.
    void Reset(std::shared_ptr<vbide::VBE> VBInstance);

    // Every name. A component the IDE fails to describe or read is skipped.
    const std::vector<std::u16string>& Names();
    // True when `dataType` is one of them, compared without regard to case.
    bool Holds(const std::u16string& dataType);

private:
    std::shared_ptr<vbide::VBE> ide_;
    std::optional<std::vector<std::u16string>> names_;
};

}  // namespace tavrolin
