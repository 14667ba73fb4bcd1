#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrolin {

// Index of the optType option group.
enum class PropertyKind : std::int32_t {
    ReadWrite = 0,
    ReadOnly = 1,
    WriteOnly = 2,
    WriteOnceReadMany = 3,
};

// Index of the optScope option group. Values outside 0..3 are representable on purpose:
// generation refuses them with a raised error.
enum class Scope : std::int32_t {
    PublicDefault = 0,
    PublicExplicit = 1,
    Friend = 2,
    Private = 3,
};

// The words for the kinds and scopes where they are named instead of numbered (the command
// line, the language server), in index order.
inline constexpr std::array<std::string_view, 4> kPropertyKindNames{"read-write", "read-only", "write-only",
                                                                    "write-once"};
inline constexpr std::array<std::string_view, 4> kScopeNames{"default", "public", "friend", "private"};

// The inputs of one generation, in the order of the history record.
struct PropertyRequest {
    std::u16string Name;
    std::u16string Arguments;
    std::u16string MemberVariable;
    std::u16string InitValue;
    std::u16string DataType;
    std::int16_t ObjectState = 0;  // 0 unchecked, 1 checked, 2 grayed
    PropertyKind Kind = PropertyKind::ReadWrite;
    tavrolin::Scope Scope = tavrolin::Scope::PublicDefault;
    std::u16string Description;  // lines separated by CR LF
    bool DefaultMember = false;
    // Derived by the caller, not remembered: the data type is a user-defined type (Type ... End
    // Type), which VB passes only by reference and never holds as an object.
    bool UserDefinedType = false;
    // The member variable is one the module declares already (Encapsulate): its declaration and
    // its initialisation are the module's own, and neither is generated.
    bool MemberDeclared = false;

    bool operator==(const PropertyRequest&) const = default;
};

// The three texts generation hands to delivery.
struct GeneratedProperty {
    std::u16string DeclarationText;  // empty, or two lines each ending in CR LF
    std::u16string InitText;         // empty, or one statement without a line end
    std::u16string ProcedureText;    // begins with CR LF

    bool operator==(const GeneratedProperty&) const = default;
};

}  // namespace tavrolin
