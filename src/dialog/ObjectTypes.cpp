#include "dialog/ObjectTypes.h"

#include "base/TextHelpers.h"
#include "base/TextSource.h"
#include "base/VbError.h"

#include <algorithm>
#include <memory_resource>
#include <unordered_set>

namespace tavrolin {

bool AddObjectType(ObjectTypeList& types, const std::u16string& name) {
    if (std::ranges::any_of(types, [&](const std::u16string& type) { return TextEquals(type, name); })) return false;
    types.push_back(name);
    return true;
}

void CollectClassNames(const std::shared_ptr<vbide::VBE>& VBInstance, ObjectTypeList& ObjectTypes) {
    if (!VBInstance) return;
    std::shared_ptr<vbide::VBComponents> components;
    try {
        const auto project = VBInstance->ActiveVBProject();
        if (!project) return;
        components = project->VBComponents();
    } catch (const VbError&) {
        return;
    }
    if (!components) return;
    std::int32_t count = 0;
    try {
        count = components->Count();
    } catch (const VbError&) {
        return;
    }
    // The names held so far, as their places in the list, hashed and compared as TextEquals
    // compares them: one look-up per class, no folded copy of any name.
    const auto hash = [&](std::size_t at) {
        std::size_t h = 14695981039346656037ull;
        for (const char16_t c : ObjectTypes[at]) h = (h ^ FoldCase(c)) * 1099511628211ull;
        return h;
    };
    const auto same = [&](std::size_t a, std::size_t b) { return TextEquals(ObjectTypes[a], ObjectTypes[b]); };
    ObjectTypes.reserve(ObjectTypes.size() + static_cast<std::size_t>(std::max(count, 0)));
    // Its nodes come from one arena, freed at once.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_set<std::size_t, decltype(hash), decltype(same)> held(
        ObjectTypes.size() + static_cast<std::size_t>(std::max(count, 0)), hash, same, &arena);
    for (std::size_t at = 0; at < ObjectTypes.size(); ++at) held.insert(at);
    // An IDE that has the names at hand is not asked for each component.
    std::unique_ptr<TextSource> names;
    try {
        names = components->ClassModuleNames();
    } catch (const VbError&) {
    }
    if (names) {
        const TextList texts = names->Texts();
        for (std::size_t i = 0; i < texts.Size(); ++i) {
            ObjectTypes.emplace_back(texts[i]);
            if (!held.insert(ObjectTypes.size() - 1).second) ObjectTypes.pop_back();
        }
        return;
    }
    for (std::int32_t i = 1; i <= count; ++i) {
        try {
            const auto component = components->Item(i);
            if (!component || component->Type() != vbide::vbext_ct_ClassModule) continue;
            // Put in place, then taken back when the list held it already.
            ObjectTypes.push_back(component->Name());
            if (!held.insert(ObjectTypes.size() - 1).second) ObjectTypes.pop_back();
        } catch (const VbError&) {
            // the next component
        }
    }
}

}  // namespace tavrolin
