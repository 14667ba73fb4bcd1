#include "platform/vbhost/AddInTable.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"

namespace tavrolin::vbhost {

void AddInTable::Register(const std::u16string& progId, Factory factory) {
    for (auto& [id, existing] : factories_) {
        if (TextEquals(id, progId)) {
            existing = std::move(factory);
            return;
        }
    }
    factories_.emplace_back(progId, std::move(factory));
}

bool AddInTable::Contains(const std::u16string& progId) const {
    for (const auto& entry : factories_)
        if (TextEquals(entry.first, progId)) return true;
    return false;
}

std::shared_ptr<vbide::IDTExtensibility> AddInTable::Create(const std::u16string& progId) const {
    for (const auto& [id, factory] : factories_) {
        if (!TextEquals(id, progId)) continue;
        if (auto object = factory ? factory() : nullptr) return object;
        break;
    }
    throw VbError(429, u"ActiveX component can't create object: " + progId);
}

}  // namespace tavrolin::vbhost
