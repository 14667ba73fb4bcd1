#include "lsp/PropertyDiagnostics.h"

#include "base/Utf8.h"
#include "lsp/PropertySignatures.h"
#include "vbtext/Declarators.h"
#include "vbtext/Lexer.h"
#include "vbtext/Continuation.h"

#include <algorithm>

namespace tavrolin::lsp {

namespace {

bool IsEndLine(const std::u16string& line) {
    const std::u16string_view text(line);
    std::size_t pos = vbtext::SkipBlanks(text, 0);
    return vbtext::IsKeyword(vbtext::ReadWord(text, pos), "end");
}

}  // namespace

std::vector<Diagnostic> PropertyDiagnostics(vbhost::FileCodeModule& module, const TextDocument& document,
                                            PositionEncoding encoding, const std::vector<std::u16string>& objectTypes) {
    bool untypedIsVariant = true;
    for (std::int32_t line = 1; line <= module.CountOfDeclarationLines() && untypedIsVariant; ++line)
        untypedIsVariant = !HasDefTypeStatement(module.Lines(line));

    struct Lines {
        std::int32_t heading;
        std::int32_t end;
    };
    std::vector<PropertySignature> signatures;
    std::vector<Lines> procedures;
    const std::int32_t count = module.CountOfLines();
    for (std::int32_t line = module.CountOfDeclarationLines() + 1; line <= count;) {
        vbide::vbext_ProcKind kind = vbide::vbext_pk_Proc;
        const std::u16string name = module.ProcOfLine(line, kind);
        if (name.empty()) {
            ++line;
            continue;
        }
        const std::int32_t blockEnd = module.ProcStartLine(name, kind) + module.ProcCountLines(name, kind) - 1;
        line = std::max(blockEnd, line) + 1;
        if (kind == vbide::vbext_pk_Proc) continue;
        const std::int32_t heading = module.ProcBodyLine(name, kind);
        std::vector<std::u16string> text{module.Lines(heading)};
        while (vbtext::EndsWithContinuation(text.back()) && heading + static_cast<std::int32_t>(text.size()) <= blockEnd)
            text.push_back(module.Lines(heading + static_cast<std::int32_t>(text.size())));
        std::int32_t end = blockEnd;
        while (end > heading && !IsEndLine(module.Lines(end))) --end;  // before the block's tail
        if (auto signature = ReadPropertySignature(vbtext::JoinContinuedLines(text), untypedIsVariant)) {
            signatures.push_back(std::move(*signature));
            procedures.push_back({heading, end});
        }
    }

    std::vector<Diagnostic> diagnostics;
    const std::vector<PropertyFinding> findings = InconsistentProperties(signatures, objectTypes);
    if (findings.empty()) return diagnostics;
    const std::vector<std::int32_t> fileLines = module.FileLinesOfCodeLines();
    const auto fileLine = [&](std::int32_t shown) { return static_cast<std::size_t>(fileLines[static_cast<std::size_t>(shown - 1)] - 1); };
    for (const PropertyFinding& finding : findings) {
        const Lines& procedure = procedures[finding.Procedure];
        const std::size_t first = fileLine(procedure.heading);
        const std::size_t last = fileLine(procedure.end);
        const std::int64_t width = last < document.LineCount() ? UnitsOf(document.LineContent(last), encoding) : 0;
        diagnostics.push_back(Diagnostic{Range{{static_cast<std::int64_t>(first), 0}, {static_cast<std::int64_t>(last), width}},
                                         DiagnosticSeverity::Error, "tavrolin", ToUtf8(finding.Message)});
    }
    return diagnostics;
}

}  // namespace tavrolin::lsp
