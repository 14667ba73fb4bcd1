#pragma once

#include "platform/vbhost/FileProject.h"
#include "platform/workbench/Declarations.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavrolin::workbench {

struct Definition {
    std::shared_ptr<vbhost::FileComponent> component;
    Declaration declaration;
};

// The declarations of every module of a project, read once and read again per module only when
// that module changed since, so that a look-up after the first costs a hash probe per module.
class DefinitionIndex {
public:
    // Where a name used at line `line` of `from` is declared, as VB resolves it: a local of the
    // caret's procedure; else what `from` declares at module level; else what other modules let
    // others name, in project order. `qualifier` is the word before a '.' (`Module1.Total`):
    // a component's name limits the search to it. Property procedures count once per module.
    std::vector<Definition> Find(const vbhost::FileProject& project, const vbhost::FileComponent& from,
                                 std::int32_t line, std::u16string_view name, std::u16string_view qualifier = {});

private:
    struct Entry {
        std::shared_ptr<vbhost::FileCodeModule> module;  // the module read, at `revision`
        std::uint64_t revision = 0;
        std::vector<Declaration> declarations;
        std::unordered_multimap<std::string, std::size_t> byName;  // ASCII-folded name
    };
    // The component's entry brought up to date; null for one without code.
    const Entry* Update(const vbhost::FileComponent& component);

    const vbhost::FileProject* project_ = nullptr;
    std::unordered_map<const vbhost::FileComponent*, Entry> entries_;
};

}  // namespace tavrolin::workbench
