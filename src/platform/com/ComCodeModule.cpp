#include "platform/com/ComObjects.h"

#include <vector>

namespace tavrolin::com {

namespace {

std::vector<Variant> Args(std::initializer_list<std::int32_t> values) {
    std::vector<Variant> args;
    for (std::int32_t value : values) args.push_back(Variant::Long(value));
    return args;
}

}  // namespace

void ComCodePane::GetSelection(std::int32_t& StartLine, std::int32_t& StartColumn, std::int32_t& EndLine,
                               std::int32_t& EndColumn) {
    std::int32_t values[4] = {};
    std::vector<Variant> args;
    for (std::int32_t& value : values) args.push_back(Variant::RefLong(&value));
    object_.Call(u"GetSelection", std::move(args));
    StartLine = values[0];
    StartColumn = values[1];
    EndLine = values[2];
    EndColumn = values[3];
}

void ComCodePane::SetSelection(std::int32_t StartLine, std::int32_t StartColumn, std::int32_t EndLine,
                               std::int32_t EndColumn) {
    object_.Call(u"SetSelection", Args({StartLine, StartColumn, EndLine, EndColumn}));
}

vbide::vbext_MemberType ComMember::Type() {
    return static_cast<vbide::vbext_MemberType>(object_.Get(u"Type").AsLong());
}

void ComMember::SetDescription(const std::u16string& Description) {
    object_.Put(u"Description", Variant::Text(Description));
}

// The procedure identifier is the member's StandardMethod; 0 is the default member.
void ComMember::SetProcedureId(std::int32_t ProcedureId) { object_.Put(u"StandardMethod", Variant::Long(ProcedureId)); }

std::shared_ptr<vbide::Member> ComMembers::Item(const std::u16string& Name) {
    std::vector<Variant> args;
    args.push_back(Variant::Text(Name));
    return std::make_shared<ComMember>(object_.Object(u"Item", std::move(args)));
}

std::int32_t ComCodeModule::CountOfDeclarationLines() { return object_.Get(u"CountOfDeclarationLines").AsLong(); }

std::int32_t ComCodeModule::CountOfLines() { return object_.Get(u"CountOfLines").AsLong(); }

std::u16string ComCodeModule::Lines(std::int32_t StartLine, std::int32_t Count) {
    return object_.Get(u"Lines", Args({StartLine, Count})).AsText();
}

void ComCodeModule::InsertLines(std::int32_t Line, const std::u16string& Code) {
    std::vector<Variant> args;
    args.push_back(Variant::Long(Line));
    args.push_back(Variant::Text(Code));
    object_.Call(u"InsertLines", std::move(args));
}

void ComCodeModule::DeleteLines(std::int32_t StartLine, std::int32_t Count) {
    std::vector<Variant> args;
    args.push_back(Variant::Long(StartLine));
    args.push_back(Variant::Long(Count));
    object_.Call(u"DeleteLines", std::move(args));
}

void ComCodeModule::ReplaceLine(std::int32_t Line, const std::u16string& Code) {
    std::vector<Variant> args;
    args.push_back(Variant::Long(Line));
    args.push_back(Variant::Text(Code));
    object_.Call(u"ReplaceLine", std::move(args));
}

void ComCodeModule::AddFromString(const std::u16string& String) {
    std::vector<Variant> args;
    args.push_back(Variant::Text(String));
    object_.Call(u"AddFromString", std::move(args));
}

bool ComCodeModule::Find(const std::u16string& Target, std::int32_t& StartLine, std::int32_t& StartColumn,
                         std::int32_t& EndLine, std::int32_t& EndColumn, bool WholeWord, bool MatchCase,
                         bool PatternSearch) {
    std::vector<Variant> args;
    args.push_back(Variant::Text(Target));
    for (std::int32_t* value : {&StartLine, &StartColumn, &EndLine, &EndColumn}) args.push_back(Variant::RefLong(value));
    args.push_back(Variant::Boolean(WholeWord));
    args.push_back(Variant::Boolean(MatchCase));
    args.push_back(Variant::Boolean(PatternSearch));
    return object_.Call(u"Find", std::move(args)).AsBoolean();
}

std::u16string ComCodeModule::ProcOfLine(std::int32_t Line, vbide::vbext_ProcKind& ProcKind) {
    std::int32_t kind = ProcKind;
    std::vector<Variant> args;
    args.push_back(Variant::Long(Line));
    args.push_back(Variant::RefLong(&kind));
    std::u16string name = object_.Get(u"ProcOfLine", std::move(args)).AsText();
    ProcKind = static_cast<vbide::vbext_ProcKind>(kind);
    return name;
}

std::int32_t ComCodeModule::ProcLine(const std::u16string& property, const std::u16string& ProcName,
                                     vbide::vbext_ProcKind ProcKind) {
    std::vector<Variant> args;
    args.push_back(Variant::Text(ProcName));
    args.push_back(Variant::Long(ProcKind));
    return object_.Get(property, std::move(args)).AsLong();
}

std::int32_t ComCodeModule::ProcBodyLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) {
    return ProcLine(u"ProcBodyLine", ProcName, ProcKind);
}

std::int32_t ComCodeModule::ProcStartLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) {
    return ProcLine(u"ProcStartLine", ProcName, ProcKind);
}

std::int32_t ComCodeModule::ProcCountLines(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) {
    return ProcLine(u"ProcCountLines", ProcName, ProcKind);
}

// The IDE has no such property: a procedure's lines run from its start line to its End
// statement, so the End is the last of them.
std::int32_t ComCodeModule::ProcEndLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) {
    const std::int32_t start = ProcStartLine(ProcName, ProcKind);
    const std::int32_t count = ProcCountLines(ProcName, ProcKind);
    return count > 0 ? start + count - 1 : 0;
}

std::shared_ptr<vbide::CodePane> ComCodeModule::CodePane() {
    return std::make_shared<ComCodePane>(object_.Object(u"CodePane"));
}

std::shared_ptr<vbide::Members> ComCodeModule::Members() {
    return std::make_shared<ComMembers>(object_.Object(u"Members"));
}

}  // namespace tavrolin::com
