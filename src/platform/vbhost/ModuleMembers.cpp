#include "platform/vbhost/ModuleMembers.h"

#include "base/VbError.h"
#include "base/Utf8.h"
#include "platform/vbhost/FileCodeModule.h"

#include <utility>

namespace tavrolin::vbhost {

ModuleMembers::ModuleMembers(std::shared_ptr<FileCodeModule> module) : module_(std::move(module)) {}

std::shared_ptr<vbide::Member> ModuleMembers::Item(const std::u16string& Name) {
    auto name = module_->MemberName(Name);
    if (!name) throw StandardError(vberr::SubscriptOutOfRange);
    return std::make_shared<ModuleMember>(module_, std::move(*name));
}

ModuleMember::ModuleMember(std::shared_ptr<FileCodeModule> module, std::u16string name)
    : module_(std::move(module)), name_(std::move(name)) {}

vbide::vbext_MemberType ModuleMember::Type() { return module_->MemberType(name_); }

void ModuleMember::SetDescription(const std::u16string& Description) {
    module_->SetMemberAttribute(name_, MemberAttribute::Description, QuotedDescription(Description));
}

void ModuleMember::SetProcedureId(std::int32_t ProcedureId) {
    module_->SetMemberAttribute(name_, MemberAttribute::UserMemId, FromUtf8(std::to_string(ProcedureId)));
}

std::u16string QuotedDescription(const std::u16string& description) {
    std::u16string quoted = u"\"";
    for (std::size_t i = 0; i < description.size(); ++i) {
        const char16_t c = description[i];
        if (c == u'"') {
            quoted += u"\"\"";
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < description.size() && description[i + 1] == u'\n') ++i;
            quoted += u' ';
        } else {
            quoted += c;
        }
    }
    return quoted + u'"';
}

}  // namespace tavrolin::vbhost
