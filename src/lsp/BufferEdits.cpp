#include "lsp/BufferEdits.h"

#include "lsp/LineDiff.h"
#include "base/AnsiCodePage.h"
#include "base/Utf8.h"

namespace tavrolin::lsp {

nlohmann::json ToJson(const Position& position) {
    return {{"line", position.line}, {"character", position.character}};
}

nlohmann::json TextEditsBetween(const TextDocument& document, std::string_view before, std::string_view after,
                                PositionEncoding encoding) {
    const std::vector<std::string_view> oldLines = SplitKeepingLineEnds(before);
    const std::vector<std::string_view> newLines = SplitKeepingLineEnds(after);
    nlohmann::json edits = nlohmann::json::array();
    const auto position = [&](std::size_t line) {
        // Encoding one character per character keeps the document's line structure, so line
        // numbers carry over; only the last line may lack a line end.
        if (line < oldLines.size() || oldLines.size() != document.LineCount())
            return Position{static_cast<std::int64_t>(line), 0};
        return document.End(encoding);
    };
    for (const Hunk& hunk : DiffLines(oldLines, newLines)) {
        std::string text;
        for (std::size_t i = 0; i < hunk.newCount; ++i) text.append(newLines[hunk.newStart + i]);
        edits.push_back({{"range",
                          {{"start", ToJson(position(hunk.oldStart))},
                           {"end", ToJson(position(hunk.oldStart + hunk.oldCount))}}},
                         {"newText", ToUtf8(DecodeAnsi(text))}});
    }
    return edits;
}

}  // namespace tavrolin::lsp
