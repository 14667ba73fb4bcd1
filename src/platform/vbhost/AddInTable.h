#pragma once

#include "vbide/VBIDE.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrolin::vbhost {

// The add-ins the host can create, by programmatic identifier (compared without regard to case).
// The program registers the factories; nothing is loaded from disk.
class AddInTable {
public:
    using Factory = std::function<std::shared_ptr<vbide::IDTExtensibility>()>;

    // Replaces an earlier factory of the same identifier. The description is what the Add-In
    // Manager shows.
    void Register(const std::u16string& progId, Factory factory, std::u16string description = {});
    bool Contains(const std::u16string& progId) const;
    struct Known {
        std::u16string progId;
        std::u16string description;
    };
    // The registered add-ins in the order of registration.
    std::vector<Known> KnownAddIns() const;
    // Raises error 429 "ActiveX component can't create object" for an unknown identifier.
    std::shared_ptr<vbide::IDTExtensibility> Create(const std::u16string& progId) const;

private:
    struct Entry {
        std::u16string progId;
        Factory factory;
        std::u16string description;
    };
    std::vector<Entry> factories_;
};

// The IDE's object for one loaded add-in.
class HostAddIn : public vbide::AddIn {};

}  // namespace tavrolin::vbhost
