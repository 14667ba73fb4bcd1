#include "platform/vbhost/ModuleMembers.h"

#include "base/VbError.h"
#include "base/Utf8.h"
#include "platform/vbhost/FileCodeModule.h"
#include "vbtext/LineEnds.h"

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
    // A line end becomes a blank: an attribute is one line.
    vbtext::ForEachLine(std::u16string_view(description), [&quoted](std::u16string_view line, std::u16string_view end) {
        for (const char16_t c : line) quoted += c == u'"' ? std::u16string_view(u"\"\"") : std::u16string_view(&c, 1);
        if (!end.empty()) quoted += u' ';
    });
    return quoted + u'"';
}

}  // namespace tavrolin::vbhost
