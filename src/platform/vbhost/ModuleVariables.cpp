#include "platform/vbhost/ModuleVariables.h"

#include "platform/vbhost/LogicalLines.h"
#include "platform/vbhost/VbLexer.h"

#include <algorithm>

namespace tavrolin::vbhost {

namespace {

// The declared names of a variable statement, or none for any other statement.
std::optional<std::string> DeclaredName(std::string_view text, std::string_view wanted) {
    std::size_t pos = SkipBlanks(text, 0);
    const std::string_view scope = ReadWord(text, pos);
    if (!IsKeyword(scope, "dim") && !IsKeyword(scope, "private") && !IsKeyword(scope, "public") &&
        !IsKeyword(scope, "global"))
        return std::nullopt;
    for (;;) {
        pos = SkipBlanks(text, pos);
        std::size_t wordEnd = pos;
        std::string_view name = ReadWord(text, wordEnd);
        if (IsKeyword(name, "withevents")) {
            pos = SkipBlanks(text, wordEnd);
            wordEnd = pos;
            name = ReadWord(text, wordEnd);
        } else if (IsKeyword(name, "const") || IsKeyword(name, "declare") || IsKeyword(name, "type") ||
                   IsKeyword(name, "enum") || IsKeyword(name, "event") || IsKeyword(name, "sub") ||
                   IsKeyword(name, "function") || IsKeyword(name, "property") ||
                   IsKeyword(name, "static") || IsKeyword(name, "implements")) {
            return std::nullopt;
        }
        if (name.empty()) return std::nullopt;
        if (SameName(name, wanted)) return std::string(name);
        // Skip to the next declarator at parenthesis depth 0.
        int depth = 0;
        bool inString = false;
        for (pos = wordEnd; pos < text.size(); ++pos) {
            const char c = text[pos];
            if (c == '"') inString = !inString;
            else if (inString) continue;
            else if (c == '\'') return std::nullopt;
            else if (c == '(') ++depth;
            else if (c == ')') --depth;
            else if (c == ',' && depth == 0) break;
        }
        if (pos >= text.size()) return std::nullopt;
        ++pos;
    }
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
