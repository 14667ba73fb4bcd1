#include "core/ModuleQueries.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "vbtext/Statements.h"
#include "vbtext/Declarators.h"

#include <algorithm>
#include <string_view>

namespace tavrolin {

bool HasProcedure(vbide::CodeModule& module, const std::u16string& name, vbide::vbext_ProcKind kind) {
    try {
        module.ProcBodyLine(name, kind);
        return true;
    } catch (const VbError& error) {
        if (error.Number() == vberr::SubOrFunctionNotDefined) return false;
        throw;
    }
}

bool IsModuleVariableDeclared(vbide::CodeModule& module, const std::u16string& name) {
    if (name.empty()) return false;
    std::shared_ptr<vbide::Member> member;
    try {
        member = module.Members()->Item(name);
    } catch (const VbError& error) {
        if (error.Number() == vberr::SubscriptOutOfRange) return false;
        throw;
    }
    return member && member->Type() == vbide::vbext_mt_Variable;
}

MemberVariableDeclarations DeclarationsOfMemberVariable(vbide::CodeModule& module, const std::u16string& name) {
    MemberVariableDeclarations declarations;
    const std::int32_t count = module.CountOfDeclarationLines();
    if (count <= 0 || name.empty()) return declarations;
    const std::u16string text = module.Lines(1, count);
    // A name the text does not hold is declared nowhere in it: no statement need be read.
    const auto holdsName = [&](std::u16string_view part) {
        const auto folded = [](char16_t a, char16_t b) { return FoldAscii(a) == FoldAscii(b); };
        return std::search(part.begin(), part.end(), name.begin(), name.end(), folded) != part.end();
    };
    if (!holdsName(text)) return declarations;
    bool inBlock = false;
    const auto readStatement = [&](std::u16string_view statement) {
        if (inBlock) {
            inBlock = !vbtext::ClosesTypeOrEnumBlock(statement);
        } else if (vbtext::OpensTypeOrEnumBlock(statement)) {
            inBlock = true;
        } else if (vbtext::IsDeftypeStatement(statement)) {
            declarations.Deftype = true;
        } else if (holdsName(statement)) {
            for (vbtext::DeclaredVariable& variable : vbtext::ReadVariableStatement(statement))
                if (TextEquals(variable.Name, name)) declarations.Variables.push_back(std::move(variable));
        }
    };
    for (const std::u16string& line : vbtext::LogicalLinesOf(text))
        for (const std::u16string_view statement : vbtext::StatementsOfLine(line)) readStatement(statement);
    return declarations;
}

}  // namespace tavrolin
