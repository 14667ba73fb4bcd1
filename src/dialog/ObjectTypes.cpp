#include "dialog/ObjectTypes.h"

#include "base/TextHelpers.h"
#include "base/TextSource.h"
#include "base/VbError.h"

#include <algorithm>
#include <memory_resource>
#include <unordered_set>

namespace tavrolin {

bool AddObjectType(ObjectTypeList& types, const std::u16string& name) {
    for (std::size_t i = 0; i < types.Size(); ++i)
        if (TextEquals(types[i], name)) return false;
    types.Add(name);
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
    // Its nodes come from one arena, freed at once.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_set<std::size_t, decltype(hash), decltype(same)> held(
        ObjectTypes.Size() + static_cast<std::size_t>(std::max(count, 0)), hash, same, &arena);
    for (std::size_t at = 0; at < ObjectTypes.Size(); ++at) held.insert(at);
    // An IDE that has the names at hand is not asked for each component: they are put in place
    // together, then those the list held already are taken back.
    std::unique_ptr<TextSource> names;
    try {
        names = components->ClassModuleNames();
    } catch (const VbError&) {
    }
    if (names) {
        const std::size_t from = ObjectTypes.Size();
        ObjectTypes.Append(names->Texts());
        std::vector<std::size_t> repeated;
        for (std::size_t at = from; at < ObjectTypes.Size(); ++at)
            if (!held.insert(at).second) repeated.push_back(at);
        held.clear();
        for (auto at = repeated.rbegin(); at != repeated.rend(); ++at) ObjectTypes.Erase(*at);
        return;
    }
    for (std::int32_t i = 1; i <= count; ++i) {
        try {
            const auto component = components->Item(i);
            if (!component || component->Type() != vbide::vbext_ct_ClassModule) continue;
            // Put in place, then taken back when the list held it already.
            ObjectTypes.Add(component->Name());
            if (!held.insert(ObjectTypes.Size() - 1).second) ObjectTypes.Erase(ObjectTypes.Size() - 1);
        } catch (const VbError&) {
            // the next component
        }
    }
}

}  // namespace tavrolin
