#include "platform/vbhost/FileCodeModule.h"

#include "base/VbError.h"
#include "base/AnsiCodePage.h"
#include "vbtext/LineEnds.h"
#include "platform/vbhost/ModuleFind.h"
#include "platform/vbhost/ModuleMembers.h"
#include "platform/vbhost/ModuleVariables.h"
#include "vbtext/Lexer.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace tavrolin::vbhost {

using namespace vbtext;

namespace {


// A name as the module holds it; a character outside Windows-1252 cannot be in any name there.
std::optional<std::string> Encoded(const std::u16string& name) {
    std::string bytes = EncodeAnsi(name);
    if (DecodeAnsi(bytes) != name) return std::nullopt;
    return bytes;
}

// The parts of "Attribute <name>.<attribute> = value".
struct MemberAttributeLine {
    std::string_view name;
    std::string_view attribute;
    std::string_view value;
};

std::optional<MemberAttributeLine> ParseMemberAttribute(std::string_view line) {
    std::size_t pos = SkipBlanks(line, 0);
    if (!IsKeyword(ReadWord(line, pos), "attribute")) return std::nullopt;
    pos = SkipBlanks(line, pos);
    MemberAttributeLine parsed;
    parsed.name = ReadWord(line, pos);
    if (parsed.name.empty() || pos >= line.size() || line[pos] != '.') return std::nullopt;
    ++pos;
    parsed.attribute = ReadWord(line, pos);
    pos = SkipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != '=') return std::nullopt;
    parsed.value = TrimBlanks(line.substr(pos + 1));
    return parsed;
}

// The value of "Attribute <name>.<attribute> = value" when the line sets that attribute.
std::optional<std::string_view> AttributeValue(std::string_view line, std::string_view name,
                                               std::string_view attribute) {
    const auto parsed = ParseMemberAttribute(line);
    if (!parsed || !SameName(parsed->name, name) || !SameName(parsed->attribute, attribute)) return std::nullopt;
    return parsed->value;
}

// An attribute line that makes its member the default member.
bool IsDefaultMemberLine(const MemberAttributeLine& line) {
    return line.value == "0" && (SameName(line.attribute, std::string_view("VB_UserMemId")) ||
                                 SameName(line.attribute, std::string_view("VB_VarUserMemId")));
}

}  // namespace

FileCodeModule::FileCodeModule(ModuleText text) : text_(std::move(text)), pane_(std::make_shared<CaretPane>()) {}

FileCodeModule::FileCodeModule(ModuleText text, ProcedureIndex index)
    : text_(std::move(text)), index_(std::move(index)), indexValid_(true), pane_(std::make_shared<CaretPane>()) {
    index_.Attach(text_);
}

std::shared_ptr<FileCodeModule> FileCodeModule::Copy() {
    const ProcedureIndex& index = Index();
    return std::make_shared<FileCodeModule>(text_.Copy(), index.Copy());
}

const ProcedureIndex& FileCodeModule::Index() {
    if (!indexValid_) {
        index_.Build(text_);
        indexValid_ = true;
    }
    return index_;
}

const Procedure& FileCodeModule::Require(const std::u16string& name, vbide::vbext_ProcKind kind) {
    const auto bytes = Encoded(name);
    const Procedure* procedure = bytes ? Index().Find(*bytes, kind) : nullptr;
    if (procedure == nullptr) throw StandardError(vberr::SubOrFunctionNotDefined);
    return *procedure;
}

std::int32_t FileCodeModule::CountOfDeclarationLines() { return Index().DeclarationLines(); }

std::int32_t FileCodeModule::CountOfLines() { return static_cast<std::int32_t>(text_.LineCount()); }

void FileCodeModule::InsertLines(std::int32_t Line, const std::u16string& Code) {
    if (Line < 1) throw StandardError(vberr::InvalidProcedureCall);
    const std::vector<std::u16string_view> lines = SplitLines(Code);
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(Line - 1), text_.LineCount());
    text_.InsertLines(index, lines);
    ++revision_;
    indexValid_ = indexValid_ && index_.LinesInserted(text_, static_cast<std::int32_t>(index + 1),
                                                      static_cast<std::int32_t>(lines.size()));
    pane_->LinesInserted(static_cast<std::int32_t>(index + 1), static_cast<std::int32_t>(lines.size()));
    Changed({ModuleChange::Kind::Inserted, static_cast<std::int32_t>(index + 1), static_cast<std::int32_t>(lines.size())});
}

void FileCodeModule::DeleteLines(std::int32_t line, std::int32_t count) {
    if (line < 1 || count < 0) throw StandardError(vberr::InvalidProcedureCall);
    const auto lineCount = static_cast<std::int32_t>(text_.LineCount());
    if (line > lineCount || count == 0) return;
    count = std::min(count, lineCount - line + 1);
    ModuleChange change{ModuleChange::Kind::Deleted, line, count};
    if (!listeners_.empty()) change.held = text_.HeldLines(static_cast<std::size_t>(line - 1), static_cast<std::size_t>(count));
    text_.DeleteLines(static_cast<std::size_t>(line - 1), static_cast<std::size_t>(count));
    ++revision_;
    indexValid_ = false;
    pane_->LinesDeleted(line, count);
    Changed(std::move(change));
}

void FileCodeModule::ReplaceLine(std::int32_t line, const std::u16string& code) {
    if (line < 1 || static_cast<std::size_t>(line) > text_.LineCount())
        throw StandardError(vberr::SubscriptOutOfRange);
    const std::vector<std::u16string_view> lines = SplitLines(code);
    ModuleChange change{ModuleChange::Kind::Replaced, line, 1};
    if (!listeners_.empty()) change.held = text_.HeldLines(static_cast<std::size_t>(line - 1), 1);
    text_.ReplaceLine(static_cast<std::size_t>(line - 1), lines.empty() ? std::u16string_view() : lines.front());
    ++revision_;
    indexValid_ = false;
    Changed(std::move(change));
    if (lines.size() > 1) {
        std::u16string rest;
        for (std::size_t i = 1; i < lines.size(); ++i) (rest += lines[i]) += u"\r\n";
        InsertLines(line + 1, rest);
    }
}

void FileCodeModule::RestoreLines(std::int32_t line, const std::vector<HeldLine>& lines) {
    if (line < 1) throw StandardError(vberr::InvalidProcedureCall);
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(line - 1), text_.LineCount());
    const auto count = static_cast<std::int32_t>(lines.size());
    text_.PutLines(index, lines);
    ++revision_;
    indexValid_ = indexValid_ && index_.LinesInserted(text_, static_cast<std::int32_t>(index + 1), count);
    pane_->LinesInserted(static_cast<std::int32_t>(index + 1), count);
    Changed({ModuleChange::Kind::Inserted, static_cast<std::int32_t>(index + 1), count});
}

void FileCodeModule::RestoreLine(std::int32_t line, const HeldLine& held) {
    if (line < 1 || static_cast<std::size_t>(line) > text_.LineCount())
        throw StandardError(vberr::SubscriptOutOfRange);
    ModuleChange change{ModuleChange::Kind::Replaced, line, 1};
    if (!listeners_.empty()) change.held = text_.HeldLines(static_cast<std::size_t>(line - 1), 1);
    text_.PutLine(static_cast<std::size_t>(line - 1), held.line);
    ++revision_;
    indexValid_ = false;
    Changed(std::move(change));
}

HiddenLinesOf FileCodeModule::HiddenOf(std::size_t index) const {
    const std::vector<RawLine>* lines = text_.HiddenLinesOrNull(index);
    return {static_cast<std::int32_t>(index + 1), lines ? *lines : std::vector<RawLine>()};
}

void FileCodeModule::RestoreHiddenLines(const std::vector<HiddenLinesOf>& hidden) {
    for (const HiddenLinesOf& group : hidden)
        if (group.line < 1 || static_cast<std::size_t>(group.line) > text_.LineCount())
            throw StandardError(vberr::SubscriptOutOfRange);
    ModuleChange change{ModuleChange::Kind::Attribute, hidden.empty() ? 0 : hidden.front().line, 0};
    for (const HiddenLinesOf& group : hidden) {
        const auto index = static_cast<std::size_t>(group.line - 1);
        if (!listeners_.empty()) change.hidden.push_back(HiddenOf(index));
        if (!group.lines.empty() || text_.HiddenLinesOrNull(index)) text_.HiddenLines(index) = group.lines;
    }
    ++revision_;
    Changed(std::move(change));
}

void FileCodeModule::ReplaceText(ModuleText text) {
    text_ = std::move(text);
    ++revision_;
    indexValid_ = false;
    Changed({ModuleChange::Kind::Reloaded, 1, static_cast<std::int32_t>(text_.LineCount())});
}

void FileCodeModule::ReplaceText(ModuleText text, ProcedureIndex index) {
    text_ = std::move(text);
    index_ = std::move(index);
    index_.Attach(text_);
    indexValid_ = true;
    ++revision_;
    Changed({ModuleChange::Kind::Reloaded, 1, static_cast<std::int32_t>(text_.LineCount())});
}

std::vector<ProcedureEntry> FileCodeModule::ProcedureList() {
    std::vector<ProcedureEntry> list;
    const ProcedureIndex& index = Index();
    list.reserve(index.Procedures().size());
    for (const Procedure& procedure : index.Procedures())
        list.push_back({DecodeAnsi(index.NameOf(procedure)), procedure.kind, procedure.headingLine, procedure.blockStart});
    return list;
}

std::size_t FileCodeModule::AddChangeListener(ChangeListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void FileCodeModule::RemoveChangeListener(std::size_t id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void FileCodeModule::Changed(ModuleChange change) {
    std::exception_ptr failure;
    // A listener may add or remove listeners: work on a copy.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        try {
            listener(change);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void FileCodeModule::AddFromString(const std::u16string& String) { InsertLines(CountOfDeclarationLines() + 1, String); }

bool FileCodeModule::Find(const std::u16string& Target, std::int32_t& StartLine, std::int32_t& StartColumn,
                          std::int32_t& EndLine, std::int32_t& EndColumn, bool WholeWord, bool MatchCase,
                          bool PatternSearch) {
    if (PatternSearch) throw VbError(vberr::InvalidProcedureCall, u"Pattern search is not supported");
    return FindInModule(text_, Target, StartLine, StartColumn, EndLine, EndColumn, WholeWord, MatchCase);
}

std::u16string FileCodeModule::ProcOfLine(std::int32_t Line, vbide::vbext_ProcKind& ProcKind) {
    const Procedure* procedure = Index().ProcedureAt(Line);
    if (procedure == nullptr) {
        ProcKind = vbide::vbext_pk_Proc;
        return {};
    }
    ProcKind = procedure->kind;
    return DecodeAnsi(index_.NameOf(*procedure));
}

std::int32_t FileCodeModule::ProcBodyLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) {
    return Require(ProcName, ProcKind).headingLine;
}

std::int32_t FileCodeModule::ProcStartLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) {
    return Require(ProcName, ProcKind).blockStart;
}

std::int32_t FileCodeModule::ProcCountLines(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) {
    const Procedure& procedure = Require(ProcName, ProcKind);
    return procedure.blockEnd - procedure.blockStart + 1;
}

std::int32_t FileCodeModule::ProcEndLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) {
    const Procedure& procedure = Require(ProcName, ProcKind);
    return procedure.ended ? procedure.endLine : 0;
}

std::shared_ptr<vbide::CodePane> FileCodeModule::CodePane() { return pane_; }

std::shared_ptr<vbide::Members> FileCodeModule::Members() { return std::make_shared<ModuleMembers>(shared_from_this()); }

std::u16string FileCodeModule::Lines(std::int32_t StartLine, std::int32_t Count) {
    if (StartLine < 1 || Count < 0 || static_cast<std::int64_t>(StartLine) + Count - 1 > CountOfLines())
        throw StandardError(vberr::SubscriptOutOfRange);
    std::u16string text;
    for (std::int32_t line = StartLine; line < StartLine + Count; ++line) {
        if (line > StartLine) text += u"\r\n";
        text += Lines(line);
    }
    return text;
}

std::u16string FileCodeModule::Lines(std::int32_t line) const {
    if (line < 1 || static_cast<std::size_t>(line) > text_.LineCount())
        throw StandardError(vberr::SubscriptOutOfRange);
    return DecodeAnsi(text_.LineText(static_cast<std::size_t>(line - 1)));
}

std::optional<std::u16string> FileCodeModule::MemberName(const std::u16string& name) {
    const auto bytes = Encoded(name);
    if (!bytes || bytes->empty()) return std::nullopt;
    if (const Procedure* procedure = Index().FirstNamed(*bytes)) return DecodeAnsi(index_.NameOf(*procedure));
    if (auto variable = FindModuleVariable(text_, Index().DeclarationLines(), *bytes)) return DecodeAnsi(variable->name);
    return std::nullopt;
}

vbide::vbext_MemberType FileCodeModule::MemberType(const std::u16string& name) {
    const auto bytes = Encoded(name);
    if (bytes && !bytes->empty() && Index().FirstNamed(*bytes)) {
        const std::uint16_t key = NameKey(*bytes);
        for (const Procedure& procedure : index_.Procedures())
            if (procedure.kind != vbide::vbext_pk_Proc && procedure.nameKey == key &&
                SameName(index_.NameOf(procedure), std::string_view(*bytes)))
                return vbide::vbext_mt_Property;
        return vbide::vbext_mt_Method;
    }
    if (bytes && !bytes->empty() && FindModuleVariable(text_, Index().DeclarationLines(), *bytes))
        return vbide::vbext_mt_Variable;
    throw StandardError(vberr::SubscriptOutOfRange);
}

FileCodeModule::AttributeTarget FileCodeModule::TargetOf(const std::u16string& name, MemberAttribute attribute) {
    const bool description = attribute == MemberAttribute::Description;
    const auto bytes = Encoded(name);
    AttributeTarget target;
    if (const Procedure* first = bytes ? Index().FirstNamed(*bytes) : nullptr) {
        target.name = std::string(index_.NameOf(*first));
        target.attribute = description ? "VB_Description" : "VB_UserMemId";
        target.line = static_cast<std::size_t>(first->headingLastLine - 1);
        for (const Procedure& procedure : index_.Procedures())
            if (procedure.nameKey == first->nameKey && SameName(index_.NameOf(procedure), std::string_view(target.name)))
                target.owners.push_back(static_cast<std::size_t>(procedure.headingLastLine - 1));
        return target;
    }
    if (auto variable = bytes ? FindModuleVariable(text_, Index().DeclarationLines(), *bytes) : std::nullopt) {
        target.name = std::move(variable->name);
        target.attribute = description ? "VB_VarDescription" : "VB_VarUserMemId";
        target.line = static_cast<std::size_t>(variable->lastLine - 1);
        target.owners.push_back(target.line);
        return target;
    }
    throw StandardError(vberr::SubscriptOutOfRange);
}

void FileCodeModule::SetMemberAttribute(const std::u16string& name, MemberAttribute attribute,
                                        const std::u16string& value) {
    const AttributeTarget target = TargetOf(name, attribute);
    const std::string text =
        "Attribute " + target.name + "." + std::string(target.attribute) + " = " + EncodeAnsi(value);
    const TextSpan span = text_.StoreLine(text);
    ++revision_;
    ModuleChange change{ModuleChange::Kind::Attribute, static_cast<std::int32_t>(target.line + 1), 0};
    if (!listeners_.empty()) {
        change.hidden.push_back(HiddenOf(target.line));
        for (const std::size_t owner : target.owners)
            if (owner != target.line) change.hidden.push_back(HiddenOf(owner));
    }
    bool replaced = false;
    for (const std::size_t owner : target.owners) {
        if (text_.HiddenLinesOrNull(owner) == nullptr) continue;
        std::vector<RawLine>& hidden = text_.HiddenLines(owner);
        for (auto it = hidden.begin(); it != hidden.end();) {
            if (!AttributeValue(text_.Text(it->text), target.name, target.attribute)) {
                ++it;
            } else if (owner == target.line && !replaced) {
                it->text = span;
                replaced = true;
                ++it;
            } else {
                it = hidden.erase(it);
            }
        }
    }
    if (!replaced) text_.HiddenLines(target.line).push_back({span, LineEnd::CrLf});
    if (attribute == MemberAttribute::UserMemId && value == u"0")
        RemoveDefaultMemberExcept(target.name, listeners_.empty() ? nullptr : &change.hidden);
    Changed(std::move(change));
}

void FileCodeModule::RemoveDefaultMemberExcept(std::string_view name, std::vector<HiddenLinesOf>* before) {
    const auto isOther = [&](const RawLine& line) {
        const auto parsed = ParseMemberAttribute(text_.Text(line.text));
        return parsed && IsDefaultMemberLine(*parsed) && !SameName(parsed->name, name);
    };
    for (std::size_t i = 0; i < text_.LineCount(); ++i) {
        const std::vector<RawLine>* hidden = text_.HiddenLinesOrNull(i);
        if (hidden == nullptr || std::none_of(hidden->begin(), hidden->end(), isOther)) continue;
        // A line recorded already holds its state from before this change.
        if (before && std::none_of(before->begin(), before->end(),
                                   [&](const HiddenLinesOf& group) { return group.line == static_cast<std::int32_t>(i + 1); }))
            before->push_back(HiddenOf(i));
        std::erase_if(text_.HiddenLines(i), isOther);
    }
}

std::optional<std::u16string> FileCodeModule::GetMemberAttribute(const std::u16string& name,
                                                                 MemberAttribute attribute) {
    const AttributeTarget target = TargetOf(name, attribute);
    for (const std::size_t owner : target.owners)
        if (const auto* hidden = text_.HiddenLinesOrNull(owner))
            for (const RawLine& line : *hidden)
                if (auto value = AttributeValue(text_.Text(line.text), target.name, target.attribute))
                    return DecodeAnsi(*value);
    return std::nullopt;
}

std::int32_t FileCodeModule::CodeLineOfFileLine(std::int32_t fileLine) const {
    std::int64_t physical = static_cast<std::int64_t>(text_.Header().size());
    for (std::size_t i = 0; i < text_.LineCount(); ++i) {
        ++physical;
        if (physical >= fileLine) return static_cast<std::int32_t>(i + 1);
        if (const auto* hidden = text_.HiddenLinesOrNull(i)) {
            physical += static_cast<std::int64_t>(hidden->size());
            if (physical >= fileLine) return static_cast<std::int32_t>(i + 1);
        }
    }
    return std::max<std::int32_t>(static_cast<std::int32_t>(text_.LineCount()), 1);
}

std::vector<std::int32_t> FileCodeModule::FileLinesOfCodeLines() const {
    std::vector<std::int32_t> fileLines;
    fileLines.reserve(text_.LineCount());
    auto physical = static_cast<std::int32_t>(text_.Header().size());
    for (std::size_t i = 0; i < text_.LineCount(); ++i) {
        fileLines.push_back(++physical);
        if (const auto* hidden = text_.HiddenLinesOrNull(i)) physical += static_cast<std::int32_t>(hidden->size());
    }
    return fileLines;
}

}  // namespace tavrolin::vbhost
