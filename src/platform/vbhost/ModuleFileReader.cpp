#include "platform/vbhost/ModuleFileReader.h"

#include "core/VbError.h"
#include "platform/os/Utf8.h"
#include "platform/vbhost/VbLexer.h"

#include <utility>
#include <vector>

namespace tavrolin::vbhost {

namespace {

std::vector<RawLine> SplitPhysicalLines(std::u16string_view text) {
    std::vector<RawLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        RawLine line;
        line.text = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i - start)};
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            line.end = LineEnd::CrLf;
            ++i;
        } else {
            line.end = c == u'\r' ? LineEnd::Cr : LineEnd::Lf;
        }
        lines.push_back(line);
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back({{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(text.size() - start)},
                         LineEnd::None});
    return lines;
}

std::u16string_view FirstWord(std::u16string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    return ReadWord(text, pos);
}

bool IsVersionLine(std::u16string_view text) { return IsKeyword(FirstWord(text), u"version"); }

bool IsObjectLine(std::u16string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    if (!IsKeyword(ReadWord(text, pos), u"object")) return false;
    pos = SkipBlanks(text, pos);
    return pos < text.size() && text[pos] == u'=';
}

bool IsBlockEnd(std::u16string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    if (!IsKeyword(ReadWord(text, pos), u"end")) return false;
    pos = SkipBlanks(text, pos);
    return pos == text.size() || text[pos] == u'\'';
}

// "Attribute" followed by a blank; `dotted` tells a member's attribute from the module's.
bool IsAttributeLine(std::u16string_view text, bool& dotted) {
    std::size_t pos = SkipBlanks(text, 0);
    if (!IsKeyword(ReadWord(text, pos), u"attribute") || pos >= text.size() || !IsBlankChar(text[pos]))
        return false;
    pos = SkipBlanks(text, pos);
    ReadWord(text, pos);
    dotted = pos < text.size() && text[pos] == u'.';
    return true;
}

std::u16string QuotedValue(std::u16string_view text) {
    const std::size_t open = text.find(u'"');
    if (open == std::u16string_view::npos) return {};
    const std::size_t close = text.find(u'"', open + 1);
    return std::u16string(text.substr(open + 1, close == std::u16string_view::npos ? close : close - open - 1));
}

}  // namespace

ParsedModule ParseModule(std::u16string decoded, const std::filesystem::path& path) {
    const std::vector<RawLine> physical = SplitPhysicalLines(decoded);
    ParsedModule parsed{ModuleText(std::move(decoded)), {}, false};
    ModuleText& module = parsed.text;

    std::size_t i = 0;
    while (i < physical.size()) {
        const std::u16string_view text = module.Text(physical[i].text);
        bool dotted = false;
        if (IsVersionLine(text) || IsObjectLine(text)) {
            module.Header().push_back(physical[i++]);
        } else if (IsKeyword(FirstWord(text), u"begin")) {
            const std::size_t opened = i;
            std::size_t pos = SkipBlanks(text, 0);
            ReadWord(text, pos);
            pos = SkipBlanks(text, pos);
            std::size_t typeEnd = pos;
            while (typeEnd < text.size() && !IsBlankChar(text[typeEnd])) ++typeEnd;
            if (IsKeyword(text.substr(pos, typeEnd - pos), u"vb.mdiform")) parsed.mdiForm = true;
            int depth = 0;
            do {
                const std::u16string_view line = module.Text(physical[i].text);
                if (IsKeyword(FirstWord(line), u"begin")) ++depth;
                else if (IsBlockEnd(line)) --depth;
                module.Header().push_back(physical[i++]);
            } while (depth > 0 && i < physical.size());
            if (depth > 0)
                throw VbError(kInvalidFileFormat,
                              FromUtf8("Cannot read \"" + path.string() + "\": the Begin block on line " +
                                       std::to_string(opened + 1) + " has no End"));
        } else if (IsAttributeLine(text, dotted) && !dotted) {
            std::size_t pos = SkipBlanks(text, 0);
            ReadWord(text, pos);
            pos = SkipBlanks(text, pos);
            if (IsKeyword(ReadWord(text, pos), u"vb_name")) parsed.vbName = QuotedValue(text);
            module.Header().push_back(physical[i++]);
        } else {
            break;
        }
    }

    // Member attributes belong to the shown line above them; a continued line has none.
    for (; i < physical.size(); ++i) {
        const std::u16string_view text = module.Text(physical[i].text);
        bool dotted = false;
        const bool continuing = module.LineCount() > 0 && module.Line(module.LineCount() - 1).facts.continues;
        if (!continuing && IsAttributeLine(text, dotted)) {
            if (module.LineCount() == 0) module.Header().push_back(physical[i]);
            else module.HiddenLines(module.LineCount() - 1).push_back(physical[i]);
        } else {
            module.AppendLine(physical[i].text, physical[i].end);
        }
    }
    return parsed;
}

}  // namespace tavrolin::vbhost
