#pragma once

#include "vbide/VBIDE.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::lsp {

// A parameter or a return type as VB6 compares them: the type's name folded to lower case
// without its library ("vba.collection" is "collection"), "()" after an array. Empty when the
// type cannot be told from the heading (no As and no type character under a DefType statement).
struct SignatureParameter {
    std::u16string Type;
    std::u16string Written;  // the type as the heading writes it, for messages
    bool Optional = false;
    bool ParamArray = false;
};

struct PropertySignature {
    vbide::vbext_ProcKind Kind = vbide::vbext_pk_Get;
    std::u16string Name;
    std::vector<SignatureParameter> Parameters;
    SignatureParameter Returns;  // the Get's type
};

// A Property Get, Let or Set heading (continued lines joined); nothing for any other statement.
// `untypedIsVariant` is false when the module has a DefType statement.
std::optional<PropertySignature> ReadPropertySignature(std::u16string_view heading, bool untypedIsVariant);

// True when the module's declarations hold a DefType statement (DefInt A-Z, ...).
bool HasDefTypeStatement(std::u16string_view line);

// What VB6 refuses to compile among a module's property procedures: which procedure, and why.
struct PropertyFinding {
    std::size_t Procedure = 0;  // index into the signatures given
    std::u16string Message;
};

// `objectTypes`: the built-in object types and the project's classes.
std::vector<PropertyFinding> InconsistentProperties(const std::vector<PropertySignature>& signatures,
                                                    const std::vector<std::u16string>& objectTypes);

}  // namespace tavrolin::lsp
