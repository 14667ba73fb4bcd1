#include "platform/vbhost/ProcedureIndex.h"

#include "platform/os/HugePages.h"
#include "platform/vbhost/LogicalLines.h"
#include "vbtext/Lexer.h"

#include <algorithm>

namespace tavrolin::vbhost {

using namespace vbtext;

namespace {

// The procedure a scan has seen the heading of and not yet the End.
class OpenProcedure {
public:
    bool IsOpen() const { return open_; }
    void Start(const ModuleText& module, const LogicalLines& lines) {
        const LogicalLine& line = lines.Line();
        current_ = Procedure{lines.HeadingName(), ProcKindOf(line.facts.heading),
                             static_cast<std::int32_t>(line.first + 1), static_cast<std::int32_t>(line.last + 1), 0, 0, 0};
        // A heading of one line brings its name's key.
        current_.nameKey = line.first == line.last && line.facts.nameLength > 0 ? line.facts.nameKey
                                                                                : NameKey(module.Text(current_.name));
        expectedEnd_ = EndOf(line.facts.heading);
        open_ = true;
    }
    // Closes it at this line when the line holds its End.
    bool CloseAtEnd(const LogicalLine& line, std::vector<Procedure>& into) {
        if (!open_ || line.facts.end != expectedEnd_) return false;
        Close(static_cast<std::int32_t>(line.last + 1), into, true);
        return true;
    }
    void Close(std::int32_t endLine, std::vector<Procedure>& into, bool ended = false) {
        current_.endLine = endLine;
        current_.ended = ended;
        into.push_back(current_);
        open_ = false;
    }

private:
    bool open_ = false;
    EndKind expectedEnd_ = EndKind::None;
    Procedure current_;
};

}  // namespace

vbide::vbext_ProcKind ProcKindOf(HeadingKind heading) {
    switch (heading) {
    case HeadingKind::PropertyGet: return vbide::vbext_pk_Get;
    case HeadingKind::PropertyLet: return vbide::vbext_pk_Let;
    case HeadingKind::PropertySet: return vbide::vbext_pk_Set;
    default: return vbide::vbext_pk_Proc;
    }
}

// The state of a build: the statements seen so far.
class ProcedureIndex::Scan {
public:
    explicit Scan(const ModuleText& module) : lines_(module) {}

    // Takes a line; true while its statement continues.
    bool Add(ProcedureIndex& index, std::size_t line, const LineFacts& facts) {
        if (lines_.Push(line, facts)) Statement(index);
        return lines_.Pending();
    }

    void End(ProcedureIndex& index) {
        if (lines_.Flush()) Statement(index);
        if (blocks_.IsOpen()) {
            index.simple_ = false;
            index.declarationBlocks_.emplace_back(blockStart_, index.lineCount_);
        }
        if (open_.IsOpen()) {
            index.simple_ = false;
            open_.Close(index.lineCount_, index.procedures_);
        }
        index.declarationLines_ = index.procedures_.empty() ? index.lastSignificant_ : declarationEnd_;
        index.SetBlocks();
    }

private:
    void Statement(ProcedureIndex& index) {
        const LogicalLine& line = lines_.Line();
        const LineFacts& facts = line.facts;
        const auto first = static_cast<std::int32_t>(line.first + 1);
        const auto last = static_cast<std::int32_t>(line.last + 1);
        // Most statements begin, end and open nothing: they only count as significant or not.
        if (facts.Plain()) {
            Significant(index, facts, last);
            return;
        }

        if (facts.directive != Directive::None) index.simple_ = false;
        if (facts.directive == Directive::If) ++depth_;
        else if (facts.directive == Directive::EndIf && depth_ > 0) --depth_;

        switch (blocks_.Step(facts, !open_.IsOpen())) {
        case BlockStep::Opens: blockStart_ = first; [[fallthrough]];
        case BlockStep::Inside: Significant(index, facts, last); return;
        case BlockStep::Closes:
            index.declarationBlocks_.emplace_back(blockStart_, last);
            Significant(index, facts, last);
            return;
        case BlockStep::Unclosed:
            index.simple_ = false;
            index.declarationBlocks_.emplace_back(blockStart_, index.lastSignificant_);
            break;
        case BlockStep::Outside: break;
        }

        bool starts = facts.heading != HeadingKind::None;
        if (starts && open_.IsOpen()) {
            // A heading inside #If branches is a variant of the open one; otherwise the open
            // procedure lacks its End and stops before this one.
            if (depth_ == 0) {
                index.simple_ = false;
                open_.Close(index.lastSignificant_, index.procedures_);
            } else {
                starts = false;
            }
        }
        if (starts) {
            if (declarationEnd_ < 0) declarationEnd_ = index.lastSignificant_;
            open_.Start(*index.module_, lines_);
        }
        open_.CloseAtEnd(line, index.procedures_);
        Significant(index, facts, last);
    }

    static void Significant(ProcedureIndex& index, const LineFacts& facts, std::int32_t last) {
        if (!facts.blank && !facts.comment) index.lastSignificant_ = last;
    }

    LogicalLines lines_;
    DeclarationBlocks blocks_;
    OpenProcedure open_;
    std::int32_t blockStart_ = 0;
    std::int32_t declarationEnd_ = -1;
    int depth_ = 0;  // #If nesting
};

ProcedureIndex::ProcedureIndex() = default;
ProcedureIndex::~ProcedureIndex() = default;
ProcedureIndex::ProcedureIndex(ProcedureIndex&&) noexcept = default;
ProcedureIndex& ProcedureIndex::operator=(ProcedureIndex&&) noexcept = default;

ProcedureIndex ProcedureIndex::Copy() const {
    ProcedureIndex copy;
    copy.module_ = module_;
    copy.simple_ = simple_;
    copy.declarationLines_ = declarationLines_;
    copy.lineCount_ = lineCount_;
    copy.procedures_ = procedures_;
    copy.declarationBlocks_ = declarationBlocks_;
    copy.lastSignificant_ = lastSignificant_;
    return copy;
}

void ProcedureIndex::Begin(const ModuleText& module) {
    module_ = &module;
    simple_ = true;
    procedures_.clear();
    declarationBlocks_.clear();
    lineCount_ = 0;
    statementOpen_ = false;
    lastSignificant_ = 0;
    // Room for a procedure per 128 bytes of the file, so that a large module does not grow its
    // table by copying; pages never written cost nothing.
    procedures_.reserve(std::min<std::size_t>(module.File().size() / 128, std::size_t{1} << 22) + 16);
    AdviseHugePages(procedures_.data(), procedures_.capacity() * sizeof(Procedure));
    scan_ = std::make_unique<Scan>(module);
}

void ProcedureIndex::AddToStatement(std::size_t line, const LineFacts& facts) {
    statementOpen_ = scan_->Add(*this, line, facts);
}

void ProcedureIndex::End() {
    lineCount_ = static_cast<std::int32_t>(module_->LineCount());
    scan_->End(*this);
    scan_.reset();
}

void ProcedureIndex::Build(const ModuleText& module) {
    Begin(module);
    for (std::size_t i = 0; i < module.LineCount(); ++i) Add(i, module.Facts(i));
    End();
}

void ProcedureIndex::SetBlocks() {
    for (std::size_t k = 0; k < procedures_.size(); ++k) {
        procedures_[k].blockStart = k == 0 ? declarationLines_ + 1 : procedures_[k - 1].endLine + 1;
        procedures_[k].blockEnd = k + 1 == procedures_.size() ? lineCount_ : procedures_[k].endLine;
    }
}

bool ProcedureIndex::LinesInserted(const ModuleText& module, std::int32_t line, std::int32_t count) {
    const auto begin = static_cast<std::size_t>(line - 1);
    const auto end = begin + static_cast<std::size_t>(count);
    if (!simple_ || module_ != &module || end > module.LineCount()) return false;
    if ((begin > 0 && module.Line(begin - 1).Continues()) || module.Line(end - 1).Continues()) return false;

    // The procedure the lines went into, if any (numbers before the insertion).
    const Procedure* enclosing = ProcedureAt(line);
    if (enclosing && (line <= enclosing->headingLastLine || line > enclosing->endLine)) enclosing = nullptr;

    // Inside a Type or Enum block the lines would be members.
    for (const auto& [first, last] : declarationBlocks_)
        if (first < line && line <= last) return false;

    // Scan the new lines on their own: they must close what they open.
    std::vector<Procedure> added;
    std::int32_t lastSignificant = 0;        // among the new lines
    std::int32_t significantBeforeFirst = 0;  // before the first new heading
    OpenProcedure open;
    bool complete = true;
    ForEachStatement(module, begin, end, [&](const LogicalLines& lines) {
        const LogicalLine& logical = lines.Line();
        const LineFacts& facts = logical.facts;
        if (facts.directive != Directive::None || facts.opens != DeclarationBlock::None ||
            facts.end == EndKind::Type || facts.end == EndKind::Enum)
            complete = false;
        if (enclosing && (facts.heading != HeadingKind::None || facts.end != EndKind::None)) complete = false;
        if (!complete) return;
        if (facts.heading != HeadingKind::None) {
            if (open.IsOpen()) {
                complete = false;
                return;
            }
            open.Start(module, lines);
        }
        open.CloseAtEnd(logical, added);
        if (!facts.blank && !facts.comment) {
            lastSignificant = static_cast<std::int32_t>(logical.last + 1);
            if (added.empty() && !open.IsOpen()) significantBeforeFirst = lastSignificant;
        }
    });
    if (!complete || open.IsOpen()) return false;

    const bool beforeFirstHeading = procedures_.empty() || line <= procedures_.front().headingLine;
    const std::int32_t oldDeclarations = declarationLines_;
    if (!added.empty() && beforeFirstHeading && oldDeclarations >= line) return false;  // declarations move below

    for (Procedure& p : procedures_) {
        if (p.headingLine >= line) {
            p.headingLine += count;
            p.headingLastLine += count;
            p.endLine += count;
        } else if (&p == enclosing) {
            p.endLine += count;
        }
    }
    const auto at = std::lower_bound(procedures_.begin(), procedures_.end(), line,
                                     [](const Procedure& p, std::int32_t l) { return p.headingLine < l; });
    procedures_.insert(at, added.begin(), added.end());
    for (auto& [first, last] : declarationBlocks_) {
        if (first >= line) {
            first += count;
            last += count;
        }
    }
    lineCount_ += count;

    if (beforeFirstHeading || procedures_.empty()) {
        if (oldDeclarations >= line) declarationLines_ = oldDeclarations + count;
        else declarationLines_ = std::max(oldDeclarations, added.empty() ? lastSignificant : significantBeforeFirst);
    }
    SetBlocks();
    return true;
}

const Procedure* ProcedureIndex::ProcedureAt(std::int32_t line) const {
    if (line < 1 || line > lineCount_) return nullptr;
    const auto it = std::upper_bound(procedures_.begin(), procedures_.end(), line,
                                     [](std::int32_t l, const Procedure& p) { return l < p.blockStart; });
    return it == procedures_.begin() ? nullptr : &*(it - 1);
}

const Procedure* ProcedureIndex::Find(std::string_view name, vbide::vbext_ProcKind kind) const {
    const std::uint16_t key = NameKey(name);
    for (const Procedure& procedure : procedures_)
        if (procedure.nameKey == key && procedure.kind == kind && procedure.name.length == name.size() &&
            SameName(NameOf(procedure), name))
            return &procedure;
    return nullptr;
}

const Procedure* ProcedureIndex::FirstNamed(std::string_view name) const {
    const std::uint16_t key = NameKey(name);
    for (const Procedure& procedure : procedures_)
        if (procedure.nameKey == key && procedure.name.length == name.size() && SameName(NameOf(procedure), name))
            return &procedure;
    return nullptr;
}

}  // namespace tavrolin::vbhost
