#include "platform/vbhost/ProcedureIndex.h"

#include "platform/vbhost/VbLexer.h"

#include <algorithm>

namespace tavrolin::vbhost {

namespace {

EndKind EndOf(HeadingKind heading) {
    switch (heading) {
    case HeadingKind::Sub: return EndKind::Sub;
    case HeadingKind::Function: return EndKind::Function;
    case HeadingKind::None: return EndKind::None;
    default: return EndKind::Property;
    }
}

// A continued statement joined into one text, remembering where each piece came from.
class JoinedLine {
public:
    void Join(const ModuleText& module, std::size_t first, std::size_t last) {
        text_.clear();
        pieces_.clear();
        for (std::size_t k = first; k <= last; ++k) {
            const std::string_view piece = k < last ? WithoutContinuation(module.LineText(k)) : module.LineText(k);
            pieces_.push_back({text_.size(), module.Line(k).text.offset});
            text_.append(piece);
        }
    }
    std::string_view Text() const { return text_; }
    // The store span of a part of Text() that lies within one piece.
    TextSpan SpanOf(std::string_view part) const {
        const auto at = static_cast<std::size_t>(part.data() - text_.data());
        auto piece = pieces_.begin();
        while (piece + 1 != pieces_.end() && (piece + 1)->joinedStart <= at) ++piece;
        return {static_cast<std::uint32_t>(piece->storeOffset + (at - piece->joinedStart)),
                static_cast<std::uint32_t>(part.size())};
    }

private:
    struct Piece {
        std::size_t joinedStart;
        std::size_t storeOffset;
    };
    std::string text_;
    std::vector<Piece> pieces_;
};

// One statement: a physical line and the lines that continue it.
struct LogicalLine {
    std::size_t first = 0;
    std::size_t last = 0;
    LineFacts facts;
};

LogicalLine ReadLogicalLine(const ModuleText& module, std::size_t& i, std::size_t end, JoinedLine& joined) {
    LogicalLine line;
    line.first = i;
    while (module.Line(i).facts.continues && i + 1 < end) ++i;
    line.last = i++;
    if (line.first == line.last) {
        line.facts = module.Line(line.first).facts;
    } else {
        joined.Join(module, line.first, line.last);
        line.facts = ClassifyLine(joined.Text());
    }
    return line;
}

// The store span of a heading's name; `joined` holds the line when it is continued.
TextSpan HeadingName(const ModuleText& module, const LogicalLine& line, const JoinedLine& joined) {
    const TextSpan physical = module.Line(line.first).text;
    if (line.first == line.last && line.facts.nameLength > 0)
        return {physical.offset + line.facts.nameOffset, line.facts.nameLength};
    const std::string_view text = line.first == line.last ? module.LineText(line.first) : joined.Text();
    const std::string_view name = ParseHeading(text).name;
    if (line.first != line.last) return joined.SpanOf(name);
    return {static_cast<std::uint32_t>(physical.offset + (name.data() - text.data())),
            static_cast<std::uint32_t>(name.size())};
}

// The procedure a scan has seen the heading of and not yet the End.
class OpenProcedure {
public:
    bool IsOpen() const { return open_; }
    void Start(const ModuleText& module, const LogicalLine& line, const JoinedLine& joined) {
        current_ = Procedure{HeadingName(module, line, joined), ProcKindOf(line.facts.heading),
                             static_cast<std::int32_t>(line.first + 1), static_cast<std::int32_t>(line.last + 1), 0, 0, 0};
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

void ProcedureIndex::Build(const ModuleText& module) {
    module_ = &module;
    simple_ = true;
    procedures_.clear();
    const std::size_t count = module.LineCount();
    lineCount_ = static_cast<std::int32_t>(count);

    std::int32_t lastSignificant = 0;  // last line that is neither blank nor a comment
    std::int32_t declarationEnd = -1;
    int depth = 0;                     // #If nesting
    OpenProcedure open;
    JoinedLine joined;

    for (std::size_t i = 0; i < count;) {
        const LogicalLine line = ReadLogicalLine(module, i, count, joined);
        const LineFacts& facts = line.facts;

        if (facts.directive != Directive::None) simple_ = false;
        if (facts.directive == Directive::If) ++depth;
        else if (facts.directive == Directive::EndIf && depth > 0) --depth;

        bool starts = facts.heading != HeadingKind::None;
        if (starts && open.IsOpen()) {
            // A heading inside #If branches is a variant of the open one; otherwise the open
            // procedure lacks its End and stops before this one.
            if (depth == 0) {
                simple_ = false;
                open.Close(lastSignificant, procedures_);
            } else {
                starts = false;
            }
        }
        if (starts) {
            if (declarationEnd < 0) declarationEnd = lastSignificant;
            open.Start(module, line, joined);
        }
        open.CloseAtEnd(line, procedures_);
        if (!facts.blank && !facts.comment) lastSignificant = static_cast<std::int32_t>(line.last + 1);
    }
    if (open.IsOpen()) {
        simple_ = false;
        open.Close(lineCount_, procedures_);
    }

    declarationLines_ = procedures_.empty() ? lastSignificant : declarationEnd;
    SetBlocks();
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
    if ((begin > 0 && module.Line(begin - 1).facts.continues) || module.Line(end - 1).facts.continues) return false;

    // The procedure the lines went into, if any (numbers before the insertion).
    const Procedure* enclosing = ProcedureAt(line);
    if (enclosing && (line <= enclosing->headingLastLine || line > enclosing->endLine)) enclosing = nullptr;

    // Scan the new lines on their own: they must close what they open.
    std::vector<Procedure> added;
    std::int32_t lastSignificant = 0;        // among the new lines
    std::int32_t significantBeforeFirst = 0;  // before the first new heading
    OpenProcedure open;
    JoinedLine joined;
    for (std::size_t i = begin; i < end;) {
        const LogicalLine logical = ReadLogicalLine(module, i, end, joined);
        const LineFacts& facts = logical.facts;
        if (facts.directive != Directive::None) return false;
        if (enclosing && (facts.heading != HeadingKind::None || facts.end != EndKind::None)) return false;
        if (facts.heading != HeadingKind::None) {
            if (open.IsOpen()) return false;
            open.Start(module, logical, joined);
        }
        open.CloseAtEnd(logical, added);
        if (!facts.blank && !facts.comment) {
            lastSignificant = static_cast<std::int32_t>(logical.last + 1);
            if (added.empty() && !open.IsOpen()) significantBeforeFirst = lastSignificant;
        }
    }
    if (open.IsOpen()) return false;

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
    for (const Procedure& procedure : procedures_)
        if (procedure.kind == kind && procedure.name.length == name.size() && SameName(NameOf(procedure), name))
            return &procedure;
    return nullptr;
}

const Procedure* ProcedureIndex::FirstNamed(std::string_view name) const {
    for (const Procedure& procedure : procedures_)
        if (procedure.name.length == name.size() && SameName(NameOf(procedure), name)) return &procedure;
    return nullptr;
}

}  // namespace tavrolin::vbhost
