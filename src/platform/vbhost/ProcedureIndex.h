#pragma once

#include "vbide/VBIDE.h"
#include "platform/vbhost/ModuleText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::vbhost {

// One procedure of a module; line numbers count shown lines from 1.
struct Procedure {
    TextSpan name;  // in the module's store, as its heading writes it
    vbide::vbext_ProcKind kind = vbide::vbext_pk_Proc;
    std::int32_t headingLine = 0;      // first line of the heading statement
    std::int32_t headingLastLine = 0;  // its last line when the heading is continued
    std::int32_t endLine = 0;          // its End line (or where it was cut off)
    std::int32_t blockStart = 0;       // blank and comment lines above the heading belong to it
    std::int32_t blockEnd = 0;         // the last block runs to the end of the module
    bool ended = false;                // false when it was cut off without its End
    std::uint16_t nameKey = 0;         // NameKey of the name, so that lookups seldom read names
};

// The procedures of a module and its declarations section, found in one linear scan. Names are
// Windows-1252 bytes, as the module holds them.
class ProcedureIndex {
public:
    ProcedureIndex();
    ~ProcedureIndex();
    ProcedureIndex(ProcedureIndex&&) noexcept;
    ProcedureIndex& operator=(ProcedureIndex&&) noexcept;

    // The same entries as a built index, for a duplicate of its module (which it is then attached
    // to).
    ProcedureIndex Copy() const;

    // The index refers to `module` until the next Build.
    void Build(const ModuleText& module);
    // Building while the module is read: Begin, then Add for each shown line as it is appended
    // (with its facts), then End.
    void Begin(const ModuleText& module);
    void Add(std::size_t line, const vbtext::LineFacts& facts) {
        lineCount_ = static_cast<std::int32_t>(line + 1);
        // Most lines are statements of their own that begin, end and open nothing.
        if (!statementOpen_ && !facts.continues && facts.Plain()) {
            if (!facts.blank && !facts.comment) lastSignificant_ = lineCount_;
            return;
        }
        AddToStatement(line, facts);
    }
    void End();
    // For a reader that adds the plain lines itself, without Add: the last of them that is
    // neither blank nor a comment (counted from 1).
    void NoteSignificant(std::int32_t line) { lastSignificant_ = line; }
    // The module the index was built for has moved to `module`.
    void Attach(const ModuleText& module) { module_ = &module; }
    // Brings the index up to date after `count` lines were inserted before `line` when that can
    // be done without a new scan (no #If, every procedure closed, the new lines complete in
    // themselves); false when a new Build is needed.
    bool LinesInserted(const ModuleText& module, std::int32_t line, std::int32_t count);

    std::int32_t DeclarationLines() const { return declarationLines_; }
    const std::vector<Procedure>& Procedures() const { return procedures_; }

    // The procedure whose block holds the line; nullptr in the declarations section and outside
    // the module.
    const Procedure* ProcedureAt(std::int32_t line) const;
    // By name without regard to case; nullptr when there is none.
    const Procedure* Find(std::string_view name, vbide::vbext_ProcKind kind) const;
    // The first procedure of that name, of any kind.
    const Procedure* FirstNamed(std::string_view name) const;
    std::string_view NameOf(const Procedure& procedure) const { return module_->Text(procedure.name); }

private:
    class Scan;
    void AddToStatement(std::size_t line, const vbtext::LineFacts& facts);
    void SetBlocks();

    const ModuleText* module_ = nullptr;
    bool simple_ = true;  // no #If lines, every procedure ended by its End, every Type and Enum by theirs
    std::int32_t declarationLines_ = 0;
    std::int32_t lineCount_ = 0;
    std::vector<Procedure> procedures_;
    // Type and Enum blocks: first and last line.
    std::vector<std::pair<std::int32_t, std::int32_t>> declarationBlocks_;
    // While building: the scan, whether a statement continues at the last line added, the last
    // line that is neither blank nor a comment.
    std::unique_ptr<Scan> scan_;
    bool statementOpen_ = false;
    std::int32_t lastSignificant_ = 0;
};

// The procedure kind of a heading.
vbide::vbext_ProcKind ProcKindOf(vbtext::HeadingKind heading);

}  // namespace tavrolin::vbhost
