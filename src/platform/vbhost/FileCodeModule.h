#pragma once

#include "vbide/VBIDE.h"
#include "platform/vbhost/CaretPane.h"
#include "platform/vbhost/ModuleText.h"
#include "platform/vbhost/ProcedureIndex.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin::vbhost {

// The member attributes the add-in sets.
enum class MemberAttribute { Description, UserMemId };

// The hidden lines after one shown line (from 1).
struct HiddenLinesOf {
    std::int32_t line = 0;
    std::vector<RawLine> lines;
};

// What changed in a module, for its views, its saver and its undo. Lines count from 1.
struct ModuleChange {
    enum class Kind { Inserted, Deleted, Replaced, Attribute, Reloaded };
    ModuleChange() = default;
    ModuleChange(Kind kind, std::int32_t line, std::int32_t count) : kind(kind), line(line), count(count) {}

    Kind kind = Kind::Inserted;
    std::int32_t line = 0;
    std::int32_t count = 0;
    // What the change took, when anyone listens, so that it can be put back exactly: the lines
    // deleted or the line replaced, as they were; for an attribute change, the hidden lines as
    // they were after each line it changed. The spans stay valid until the module is reloaded.
    std::vector<HeldLine> held;
    std::vector<HiddenLinesOf> hidden;
};

// One entry of the code window's procedure list.
struct ProcedureEntry {
    std::u16string name;
    vbide::vbext_ProcKind kind = vbide::vbext_pk_Proc;
    std::int32_t headingLine = 0;
    std::int32_t startLine = 0;  // ProcStartLine: the first of the lines above it that belong to it
};

// The code module of one module file: the lines its code window shows, over the file's text.
class FileCodeModule : public vbide::CodeModule, public std::enable_shared_from_this<FileCodeModule> {
public:
    explicit FileCodeModule(ModuleText text);
    // With the index its reader built for it.
    FileCodeModule(ModuleText text, ProcedureIndex index);

    std::int32_t CountOfDeclarationLines() override;
    std::int32_t CountOfLines() override;
    std::u16string Lines(std::int32_t StartLine, std::int32_t Count) override;
    void InsertLines(std::int32_t Line, const std::u16string& Code) override;
    void AddFromString(const std::u16string& String) override;
    bool Find(const std::u16string& Target, std::int32_t& StartLine, std::int32_t& StartColumn,
              std::int32_t& EndLine, std::int32_t& EndColumn, bool WholeWord, bool MatchCase,
              bool PatternSearch) override;
    std::u16string ProcOfLine(std::int32_t Line, vbide::vbext_ProcKind& ProcKind) override;
    std::int32_t ProcBodyLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) override;
    std::int32_t ProcStartLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) override;
    std::int32_t ProcCountLines(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) override;
    std::int32_t ProcEndLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) override;
    std::shared_ptr<vbide::CodePane> CodePane() override;
    // The same pane as its own type: the caret and selection a host's editor follows.
    CaretPane& Caret() { return *pane_; }
    std::shared_ptr<vbide::Members> Members() override;

    // The text of shown line `line` (from 1).
    std::u16string Lines(std::int32_t line) const;

    // A module of the same text and index, with a pane of its own and no listeners.
    std::shared_ptr<FileCodeModule> Copy();

    // Removes `count` lines from `line` (clamped to the module); error 5 for a line below 1.
    void DeleteLines(std::int32_t line, std::int32_t count = 1) override;
    // Replaces line `line` by `code`; line breaks in it make further lines. Error 9 outside the module.
    void ReplaceLine(std::int32_t line, const std::u16string& code) override;
    // Put back what a change took (see ModuleChange): held lines before `line`, a held line's text
    // and line end over line `line`, the hidden lines after lines. Each is told as the change it is.
    void RestoreLines(std::int32_t line, const std::vector<HeldLine>& lines);
    void RestoreLine(std::int32_t line, const HeldLine& held);
    void RestoreHiddenLines(const std::vector<HiddenLinesOf>& hidden);
    // Takes another text of the same file (read again from disk), keeping the pane and the listeners.
    void ReplaceText(ModuleText text);
    void ReplaceText(ModuleText text, ProcedureIndex index);

    // The procedures in the order of the module.
    std::vector<ProcedureEntry> ProcedureList();

    // Every change is told to every listener after it is made. A listener may throw VbError: the
    // change stays made and the error leaves the operation that made it, after the other
    // listeners have heard of it.
    using ChangeListener = std::function<void(const ModuleChange&)>;
    std::size_t AddChangeListener(ChangeListener listener);
    void RemoveChangeListener(std::size_t id);

    // Members: the name as declared when the module has a procedure or module-level variable
    // of that name (compared without regard to case).
    std::optional<std::u16string> MemberName(const std::u16string& name);
    // The member's type; error 9 for an unknown member.
    vbide::vbext_MemberType MemberType(const std::u16string& name);
    // Records the attribute in the file, replacing an earlier value. Error 9 for an unknown member.
    // A module has one default member: making one the default (UserMemId 0) takes that
    // attribute from every other member.
    void SetMemberAttribute(const std::u16string& name, MemberAttribute attribute, const std::u16string& value);
    // The attribute's value as written in the file (e.g. "\"text\"" or "0"), if present.
    std::optional<std::u16string> GetMemberAttribute(const std::u16string& name, MemberAttribute attribute);

    // The shown line for a line of the file: a hidden line maps to the shown line above it, or 1.
    std::int32_t CodeLineOfFileLine(std::int32_t fileLine) const;
    // The file line of every shown line: element i is the file line (from 1) of shown line i + 1.
    std::vector<std::int32_t> FileLinesOfCodeLines() const;

    const ModuleText& Text() const { return text_; }
    // Counts the changes: a text or attribute change increments it.
    std::uint64_t Revision() const { return revision_; }
    std::string Serialize() const { return text_.Serialize(); }
    // The file's bytes as pieces of the text (see ModuleText::Pieces).
    std::vector<std::string_view> Pieces() const { return text_.Pieces(); }

private:
    const ProcedureIndex& Index();
    const Procedure& Require(const std::u16string& name, vbide::vbext_ProcKind kind);

    struct AttributeTarget {
        std::string name;                   // the member's name as declared (Windows-1252)
        std::string_view attribute;         // e.g. VB_Description or VB_VarDescription
        std::size_t line = 0;               // shown line (from 0) the attribute follows
        std::vector<std::size_t> owners;    // shown lines whose attributes may hold an older value
    };
    AttributeTarget TargetOf(const std::u16string& name, MemberAttribute attribute);
    // Removes the default-member attribute from every member but `name`; `before` gets the
    // hidden lines it changed, as they were.
    void RemoveDefaultMemberExcept(std::string_view name, std::vector<HiddenLinesOf>* before);
    // The hidden lines after shown line `index` (from 0) as they are, for a change's record.
    HiddenLinesOf HiddenOf(std::size_t index) const;
    void Changed(ModuleChange change);

    ModuleText text_;
    ProcedureIndex index_;
    bool indexValid_ = false;
    std::uint64_t revision_ = 0;
    std::shared_ptr<CaretPane> pane_;
    std::vector<std::pair<std::size_t, ChangeListener>> listeners_;
    std::size_t nextListener_ = 1;
};

}  // namespace tavrolin::vbhost
