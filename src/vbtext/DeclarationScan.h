#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::vbtext {

enum class DeclarationKind { Procedure, Property, Variable, Constant, Type, Enum };

// A name a module declares, where it stands: a procedure (Sub, Function, Declare), a property
// procedure, a variable or parameter, a constant (an enum's members too), a user-defined type or
// an enum.
struct DeclarationSite {
    std::string name;  // as declared, in Windows-1252
    DeclarationKind kind = DeclarationKind::Variable;
    std::int32_t line = 0;    // the line (from 1) holding the name
    std::int32_t column = 0;  // where the name starts in that line (from 0)
    bool visible = false;     // other modules may name it
    // The lines of the procedure a local declaration (a parameter, Dim, Static or Const inside
    // a procedure) belongs to; both 0 at module level.
    std::int32_t scopeFirst = 0;
    std::int32_t scopeLast = 0;

    bool IsLocal() const { return scopeFirst > 0; }
    bool operator==(const DeclarationSite&) const = default;
};

// Every declaration in a module's lines (Windows-1252), in the order of the text. Line
// continuations, statements joined by ':', strings and comments are read as VB reads them.
std::vector<DeclarationSite> ScanDeclarations(const std::vector<std::string_view>& lines);

}  // namespace tavrolin::vbtext
