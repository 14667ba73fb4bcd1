/*
 * Keeps the creatable add-ins in a vector that is searched linearly with TextEquals; Register
 * keeps identifiers unique, so the first match is the only one.
 */
#include "platform/vbhost/AddInTable.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"

namespace tavrolin::vbhost {

void AddInTable::Register(const std::u16string& progId, Factory factory, std::u16string description) {
    for (Entry& entry : factories_) {
        if (TextEquals(entry.progId, progId)) {
            // The entry keeps its place in the order and the spelling of its first registration.
            entry.factory = std::move(factory);
            entry.description = std::move(description);
            return;
        }
    }
    factories_.push_back({progId, std::move(factory), std::move(description)});
}

bool AddInTable::Contains(const std::u16string& progId) const {
    for (const Entry& entry : factories_)
        if (TextEquals(entry.progId, progId)) return true;
    return false;
}

std::vector<AddInTable::Known> AddInTable::KnownAddIns() const {
    std::vector<Known> known;
    for (const Entry& entry : factories_) known.push_back({entry.progId, entry.description});
    return known;
}

std::shared_ptr<vbide::IDTExtensibility> AddInTable::Create(const std::u16string& progId) const {
    for (const Entry& entry : factories_) {
        if (!TextEquals(entry.progId, progId)) continue;
        // Calling an empty std::function would throw, so it counts as null here; an empty factory,
        // a null result and an unknown identifier all end in the same error.
        if (auto object = entry.factory ? entry.factory() : nullptr) return object;
        break;
    }
    throw StandardError(vberr::CantCreateObject, progId);
}

}  // namespace tavrolin::vbhost
