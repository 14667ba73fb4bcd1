#include "lsp/DocumentSymbols.h"

#include "base/TextHelpers.h"
#include "lsp/BufferEdits.h"
#include "vbtext/Declarators.h"
#include "base/AnsiCodePage.h"
#include "base/Utf8.h"
#include "vbtext/LineFacts.h"
#include "vbtext/Lexer.h"
#include "vbtext/Continuation.h"

#include <map>

namespace tavrolin::lsp {

namespace {

bool IsBlankOrComment(const std::u16string& line) {
    const std::u16string_view text = vbtext::TrimBlanks(std::u16string_view(line));
    if (text.empty() || text.front() == u'\'') return true;
    std::size_t pos = 0;
    return vbtext::IsKeyword(vbtext::ReadWord(text, pos), "rem");
}

class Outline {
public:
    Outline(vbhost::FileCodeModule& module, const TextDocument& document, PositionEncoding encoding)
        : module_(module), document_(document), encoding_(encoding), fileLines_(module.FileLinesOfCodeLines()) {}

    // Whole lines from shown line `first` to shown line `last`.
    Range RangeOf(std::int32_t first, std::int32_t last) const {
        const std::size_t firstLine = FileLine(first);
        const std::size_t lastLine = FileLine(last);
        const std::int64_t width =
            lastLine < document_.LineCount() ? UnitsOf(document_.LineContent(lastLine), encoding_) : 0;
        return Range{{static_cast<std::int64_t>(firstLine), 0}, {static_cast<std::int64_t>(lastLine), width}};
    }

    DocumentSymbol Symbol(const std::u16string& name, std::string detail, SymbolKind kind, std::int32_t first,
                          std::int32_t last, std::int32_t heading) const {
        return DocumentSymbol{ToUtf8(name), std::move(detail), kind, RangeOf(first, last), RangeOf(heading, heading), {}};
    }

    std::vector<DocumentSymbol> Build() {
        std::vector<DocumentSymbol> symbols;
        AddVariables(symbols);
        std::map<std::u16string, std::size_t> properties;  // folded name -> index in symbols
        const std::int32_t count = module_.CountOfLines();
        for (std::int32_t line = module_.CountOfDeclarationLines() + 1; line <= count;) {
            vbide::vbext_ProcKind kind = vbide::vbext_pk_Proc;
            const std::u16string name = module_.ProcOfLine(line, kind);
            if (name.empty()) {
                ++line;
                continue;
            }
            const std::int32_t start = module_.ProcStartLine(name, kind);
            const std::int32_t blockEnd = start + module_.ProcCountLines(name, kind) - 1;
            const std::int32_t heading = module_.ProcBodyLine(name, kind);
            std::int32_t end = blockEnd;
            while (end > heading && IsBlankOrComment(module_.Lines(end))) --end;  // the last block's tail
            if (kind == vbide::vbext_pk_Proc) {
                const std::string headingText = EncodeAnsi(module_.Lines(heading));
                const bool function = vbtext::ParseHeading(headingText).kind == vbtext::HeadingKind::Function;
                symbols.push_back(Symbol(name, function ? "Function" : "Sub", function ? SymbolKind::Function : SymbolKind::Method, heading,
                                         end, heading));
            } else {
                const char* detail = kind == vbide::vbext_pk_Get ? "Property Get"
                                     : kind == vbide::vbext_pk_Let ? "Property Let"
                                                                   : "Property Set";
                const std::u16string key = ToLowerAscii(name);
                auto found = properties.find(key);
                if (found == properties.end()) {
                    DocumentSymbol property = Symbol(name, "Property", SymbolKind::Property, heading, end, heading);
                    property.children.emplace();
                    symbols.push_back(std::move(property));
                    found = properties.emplace(key, symbols.size() - 1).first;
                }
                DocumentSymbol& property = symbols[found->second];
                property.children->push_back(Symbol(name, detail, SymbolKind::Method, heading, end, heading));
                property.range.end = RangeOf(heading, end).end;
            }
            line = std::max(blockEnd, line) + 1;
        }
        return symbols;
    }

private:
    std::size_t FileLine(std::int32_t shown) const {
        return static_cast<std::size_t>(fileLines_[static_cast<std::size_t>(shown - 1)] - 1);
    }

    void AddVariables(std::vector<DocumentSymbol>& symbols) {
        const std::int32_t declarations = module_.CountOfDeclarationLines();
        for (std::int32_t line = 1; line <= declarations; ++line) {
            const std::int32_t first = line;
            std::vector<std::u16string> lines{module_.Lines(line)};
            while (vbtext::EndsWithContinuation(lines.back()) && line < module_.CountOfLines()) lines.push_back(module_.Lines(++line));
            for (const vbtext::DeclaredVariable& variable : vbtext::ReadVariableStatement(vbtext::JoinContinuedLines(lines))) {
                symbols.push_back(Symbol(variable.Name, ToUtf8(variable.DataType), SymbolKind::Field, first, line, first));
            }
        }
    }

    vbhost::FileCodeModule& module_;
    const TextDocument& document_;
    PositionEncoding encoding_;
    std::vector<std::int32_t> fileLines_;
};

}  // namespace

std::vector<DocumentSymbol> DocumentSymbols(vbhost::FileCodeModule& module, const TextDocument& document,
                                            PositionEncoding encoding) {
    return Outline(module, document, encoding).Build();
}

}  // namespace tavrolin::lsp

