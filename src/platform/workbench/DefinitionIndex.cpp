/*
 * Resolves a name to the places that declare it, nearest scope first, from a cache of scanned
 * modules. Find passes the components it needs through Update, which rescans a module when its
 * object or revision differs from the cached entry, then looks the name up in that entry's map.
 * The cache is keyed by component address and serves one project at a time.
 */
#include "platform/workbench/DefinitionIndex.h"

#include "base/AnsiCodePage.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "platform/vbhost/FileCodeModule.h"
#include "platform/vbhost/FileComponent.h"
#include "vbtext/Lexer.h"

#include <algorithm>
#include <utility>

namespace tavrolin::workbench {

const DefinitionIndex::Entry* DefinitionIndex::Update(const vbhost::FileComponent& component) {
    std::shared_ptr<vbhost::FileCodeModule> module;
    try {
        module = component.Module();
    } catch (const VbError&) {
        // Unreadable: nothing of it is found; the explorer names the fault.
    }
    if (!module) {
        entries_.erase(&component);
        return nullptr;
    }
    Entry& entry = entries_[&component];
    // The entry shares ownership of the module it read, so a new module cannot reuse that address
    // and pass for the old one while its entry lives.
    if (entry.module == module && entry.revision == module->Revision()) return &entry;
    const vbhost::ModuleText& text = module->Text();
    std::vector<std::string_view> lines;
    lines.reserve(text.LineCount());
    for (std::size_t i = 0; i < text.LineCount(); ++i) lines.push_back(text.LineText(i));
    entry.module = module;
    entry.revision = module->Revision();
    entry.declarations = ScanDeclarations(lines);
    entry.byName.clear();
    entry.byName.reserve(entry.declarations.size());
    // The map holds indices into `declarations`, so the two must be rebuilt together.
    for (std::size_t i = 0; i < entry.declarations.size(); ++i)
        entry.byName.emplace(ToLowerAscii(entry.declarations[i].name), i);
    return &entry;
}

std::vector<Definition> DefinitionIndex::Find(const vbhost::FileProject& project, const vbhost::FileComponent& from,
                                              std::int32_t line, std::u16string_view name,
                                              std::u16string_view qualifier) {
    if (project_ != &project) {
        entries_.clear();
        project_ = &project;
    }
    // Folded the same way as the keys in Update; a change to one without the other makes look-ups
    // miss.
    const std::string key = ToLowerAscii(EncodeAnsi(name));
    std::vector<Definition> found;
    // The module-level declarations of `component` of that name (only those others may name
    // unless `own`); a property's Get, Let and Set are one.
    const auto collect = [&](const std::shared_ptr<vbhost::FileComponent>& component, bool own) {
        const Entry* entry = Update(*component);
        if (!entry) return;
        const auto [begin, end] = entry->byName.equal_range(key);
        std::vector<std::size_t> matches;
        for (auto it = begin; it != end; ++it) matches.push_back(it->second);
        // Equal keys of an unordered multimap come in no useful order; sorting the indices
        // restores the order of the scan.
        std::sort(matches.begin(), matches.end());
        bool property = false;
        for (const std::size_t index : matches) {
            const Declaration& declaration = entry->declarations[index];
            if (declaration.IsLocal() || !(own || declaration.visible)) continue;
            // The first property passes and sets the flag, so with a Get at index 3 and a Let at
            // index 4 only the Get is added.
            if (declaration.kind == DeclarationKind::Property && std::exchange(property, true)) continue;
            found.push_back({component, declaration});
        }
    };
    std::shared_ptr<vbhost::FileComponent> self;
    for (const auto& component : project.Components())
        if (component.get() == &from) self = component;
    // A component outside the project gives no result, not even its own locals.
    if (!self) return found;

    if (qualifier.empty()) {
        if (const Entry* entry = Update(from)) {
            const auto [begin, end] = entry->byName.equal_range(key);
            for (auto it = begin; it != end; ++it) {
                const Declaration& declaration = entry->declarations[it->second];
                if (declaration.IsLocal() && declaration.scopeFirst <= line && line <= declaration.scopeLast)
                    found.push_back({self, declaration});
            }
        }
        std::sort(found.begin(), found.end(),
                  [](const Definition& a, const Definition& b) { return a.declaration.line < b.declaration.line; });
        if (!found.empty()) return found;
        collect(self, true);
        // A qualifier that names no component falls through to the search below.
        if (!found.empty()) return found;
    } else if (const auto named =
                   vbtext::IsKeyword(qualifier, "me") ? self : project.ComponentNamed(std::u16string(qualifier))) {
        collect(named, named == self);
        return found;
    }
    // Without a qualifier `self` has been searched already. With an unresolved one it has not, so
    // it takes part here, limited to its visible declarations.
    for (const auto& component : project.Components())
        if (component != self || !qualifier.empty()) collect(component, false);
    return found;
}

}  // namespace tavrolin::workbench
