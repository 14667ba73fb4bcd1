#include "platform/vbhost/ModuleVariables.h"

#include "platform/vbhost/LogicalLines.h"
#include "base/AnsiCodePage.h"
#include "vbtext/Declarators.h"
#include "vbtext/Lexer.h"
#include "vbtext/Statements.h"

#include <algorithm>

namespace tavrolin::vbhost {

using namespace vbtext;

namespace {

// The name of a variable declared by a module-level variable statement of the line, compared
// without regard to case, as declared.
std::optional<std::string> DeclaredName(std::string_view text, std::string_view wanted) {
    const std::u16string line = DecodeAnsi(text);
    const std::u16string name = DecodeAnsi(wanted);
    for (const std::u16string_view statement : StatementsOfLine(line))
        for (const DeclaredVariable& variable : ReadVariableStatement(statement))
            if (SameName(std::u16string_view(variable.Name), std::u16string_view(name))) return EncodeAnsi(variable.Name);
    return std::nullopt;
}

}  // namespace

std::optional<ModuleVariable> FindModuleVariable(const ModuleText& module, std::int32_t declarationLines,
                                                 std::string_view name) {
    const std::size_t count = std::min<std::size_t>(module.LineCount(), static_cast<std::size_t>(std::max(declarationLines, 0)));
    std::optional<ModuleVariable> found;
    DeclarationBlocks blocks;
    ForEachStatement(module, 0, count, [&](const LogicalLines& lines) {
        if (found || blocks.Step(lines.Line().facts, true) != BlockStep::Outside) return;
        if (auto declared = DeclaredName(lines.Text(), name))
            found = ModuleVariable{std::move(*declared), static_cast<std::int32_t>(lines.Line().last + 1)};
    });
    return found;
}

}  // namespace tavrolin::vbhost
