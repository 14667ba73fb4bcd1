#include "core/ModuleQueries.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"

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
    bool inBlock = false;
    std::vector<std::u16string> continued;
    const auto readStatement = [&](std::u16string_view statement) {
        if (inBlock) {
            inBlock = !ClosesTypeOrEnumBlock(statement);
        } else if (OpensTypeOrEnumBlock(statement)) {
            inBlock = true;
        } else if (IsDeftypeStatement(statement)) {
            declarations.Deftype = true;
        } else {
            for (DeclaredVariable& variable : ReadVariableStatement(statement))
                if (TextEquals(variable.Name, name)) declarations.Variables.push_back(std::move(variable));
        }
    };
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u"\r\n", start), text.size());
        continued.emplace_back(text, start, end - start);
        start = end + 2;
        if (ContinuesOnNextLine(continued.back()) && start <= text.size()) continue;
        const std::u16string line = JoinContinuedLines(continued);
        continued.clear();
        for (const std::u16string_view statement : StatementsOfLine(line)) readStatement(statement);
    }
    return declarations;
}

}  // namespace tavrolin
