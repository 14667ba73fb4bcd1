#pragma once

#include "vbide/VBIDE.h"

#include <memory>
#include <string>

namespace tavrolin::vbhost {

class FileCodeModule;

// One member per procedure name (a property's Get, Let and Set share one) and per module-level
// variable.
class ModuleMembers : public vbide::Members {
public:
    explicit ModuleMembers(std::shared_ptr<FileCodeModule> module);
    std::shared_ptr<vbide::Member> Item(const std::u16string& Name) override;

private:
    std::shared_ptr<FileCodeModule> module_;
};

class ModuleMember : public vbide::Member {
public:
    ModuleMember(std::shared_ptr<FileCodeModule> module, std::u16string name);
    vbide::vbext_MemberType Type() override;
    void SetDescription(const std::u16string& Description) override;
    void SetProcedureId(std::int32_t ProcedureId) override;

private:
    std::shared_ptr<FileCodeModule> module_;
    std::u16string name_;
};

// The attribute value of a description: quoted, quotes doubled, each line break a space.
std::u16string QuotedDescription(const std::u16string& description);

}  // namespace tavrolin::vbhost
