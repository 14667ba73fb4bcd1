#include "platform/vbhost/ProcedureIndex.h"

#include "core/TextHelpers.h"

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

std::u16string FoldedName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded) c = FoldCase(c);
    return folded;
}

std::u16string KindKey(std::u16string_view name, vbide::vbext_ProcKind kind) {
    std::u16string key = FoldedName(name);
    key += u'\0';
    key += static_cast<char16_t>(u'0' + kind);
    return key;
}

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
    procedures_.clear();
    lookupBuilt_ = false;
    byNameAndKind_.clear();
    byName_.clear();
    const std::size_t count = module.LineCount();
    lineCount_ = static_cast<std::int32_t>(count);

    std::int32_t lastSignificant = 0;  // last line that is neither blank nor a comment
    std::int32_t declarationEnd = -1;
    int depth = 0;                     // #If nesting
    bool open = false;
    EndKind expectedEnd = EndKind::None;
    Procedure current;
    std::u16string joined;

    for (std::size_t i = 0; i < count;) {
        const std::size_t first = i;
        while (module.Line(i).facts.continues && i + 1 < count) ++i;
        const std::size_t last = i++;
        LineFacts facts;
        std::u16string_view text;
        if (first == last) {
            facts = module.Line(first).facts;
            text = module.LineText(first);
        } else {
            joined.clear();
            for (std::size_t k = first; k < last; ++k) joined.append(WithoutContinuation(module.LineText(k)));
            joined.append(module.LineText(last));
            facts = ClassifyLine(joined);
            text = joined;
        }
        const auto firstLine = static_cast<std::int32_t>(first + 1);
        const auto lastLine = static_cast<std::int32_t>(last + 1);

        if (facts.directive == Directive::If) ++depth;
        else if (facts.directive == Directive::EndIf && depth > 0) --depth;

        bool starts = facts.heading != HeadingKind::None;
        if (starts && open) {
            // A heading inside #If branches is a variant of the open one; otherwise the open
            // procedure lacks its End and stops before this one.
            if (depth == 0) {
                current.endLine = lastSignificant;
                procedures_.push_back(current);
                open = false;
            } else {
                starts = false;
            }
        }
        if (starts) {
            if (declarationEnd < 0) declarationEnd = lastSignificant;
            const Heading heading = ParseHeading(text);
            current = Procedure{std::u16string(heading.name), ProcKindOf(heading.kind), firstLine, lastLine, 0, 0, 0};
            expectedEnd = EndOf(heading.kind);
            open = true;
        }
        if (open && facts.end == expectedEnd) {
            current.endLine = lastLine;
            procedures_.push_back(current);
            open = false;
        }
        if (!facts.blank && !facts.comment) lastSignificant = lastLine;
    }
    if (open) {
        current.endLine = lineCount_;
        procedures_.push_back(current);
    }

    declarationLines_ = procedures_.empty() ? lastSignificant : declarationEnd;
    for (std::size_t k = 0; k < procedures_.size(); ++k) {
        procedures_[k].blockStart = k == 0 ? declarationLines_ + 1 : procedures_[k - 1].endLine + 1;
        procedures_[k].blockEnd = k + 1 == procedures_.size() ? lineCount_ : procedures_[k].endLine;
    }
}

const Procedure* ProcedureIndex::ProcedureAt(std::int32_t line) const {
    if (line < 1 || line > lineCount_) return nullptr;
    const auto it = std::upper_bound(procedures_.begin(), procedures_.end(), line,
                                     [](std::int32_t l, const Procedure& p) { return l < p.blockStart; });
    return it == procedures_.begin() ? nullptr : &*(it - 1);
}

void ProcedureIndex::BuildLookup() const {
    if (lookupBuilt_) return;
    for (std::size_t k = 0; k < procedures_.size(); ++k) {
        byNameAndKind_.try_emplace(KindKey(procedures_[k].name, procedures_[k].kind), k);
        byName_.try_emplace(FoldedName(procedures_[k].name), k);
    }
    lookupBuilt_ = true;
}

const Procedure* ProcedureIndex::Find(std::u16string_view name, vbide::vbext_ProcKind kind) const {
    BuildLookup();
    const auto it = byNameAndKind_.find(KindKey(name, kind));
    return it == byNameAndKind_.end() ? nullptr : &procedures_[it->second];
}

const Procedure* ProcedureIndex::FirstNamed(std::u16string_view name) const {
    BuildLookup();
    const auto it = byName_.find(FoldedName(name));
    return it == byName_.end() ? nullptr : &procedures_[it->second];
}

}  // namespace tavrolin::vbhost
