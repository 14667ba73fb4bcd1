#pragma once

#include "addin/VBIDE.h"
#include "platform/vbhost/ModuleText.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavrolin::vbhost {

// One procedure of a module; line numbers count shown lines from 1.
struct Procedure {
    std::u16string name;  // as its heading writes it
    vbide::vbext_ProcKind kind = vbide::vbext_pk_Proc;
    std::int32_t headingLine = 0;      // first line of the heading statement
    std::int32_t headingLastLine = 0;  // its last line when the heading is continued
    std::int32_t endLine = 0;          // its End line (or where it was cut off)
    std::int32_t blockStart = 0;       // blank and comment lines above the heading belong to it
    std::int32_t blockEnd = 0;         // the last block runs to the end of the module
};

// The procedures of a module and its declarations section, found in one linear scan.
class ProcedureIndex {
public:
    void Build(const ModuleText& module);

    std::int32_t DeclarationLines() const { return declarationLines_; }
    const std::vector<Procedure>& Procedures() const { return procedures_; }

    // The procedure whose block holds the line; nullptr in the declarations section and outside
    // the module.
    const Procedure* ProcedureAt(std::int32_t line) const;
    // By name without regard to case; nullptr when there is none.
    const Procedure* Find(std::u16string_view name, vbide::vbext_ProcKind kind) const;
    // The first procedure of that name, of any kind.
    const Procedure* FirstNamed(std::u16string_view name) const;

private:
    void BuildLookup() const;

    std::int32_t declarationLines_ = 0;
    std::int32_t lineCount_ = 0;
    std::vector<Procedure> procedures_;
    mutable bool lookupBuilt_ = false;
    mutable std::unordered_map<std::u16string, std::size_t> byNameAndKind_;
    mutable std::unordered_map<std::u16string, std::size_t> byName_;
};

// The procedure kind of a heading.
vbide::vbext_ProcKind ProcKindOf(HeadingKind heading);

}  // namespace tavrolin::vbhost
