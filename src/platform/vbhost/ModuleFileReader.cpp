#include "platform/vbhost/ModuleFileReader.h"

#include "base/PathText.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "base/AnsiCodePage.h"
#include "base/Utf8.h"
#include "platform/vbhost/ComponentType.h"
#include "platform/vbhost/ParallelScan.h"
#include "platform/vbhost/ShownLineScan.h"
#include "vbtext/Lexer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace tavrolin::vbhost {

using namespace vbtext;

namespace {

// Reads the file line by line: CR LF, a lone CR and a lone LF each end a line.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    std::size_t Number() const { return number_; }  // of the line Next returns, from 1

    RawLine Next() {
        const std::size_t start = pos_;
        const std::size_t end = std::min(FindLineBreak(text_, start), text_.size());
        RawLine line;
        line.text = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)};
        pos_ = end;
        line.end = LineEndAt(text_, pos_);
        ++number_;
        return line;
    }
    RawLine Peek() const { return LineCursor(*this).Next(); }
    std::size_t Offset() const { return pos_; }  // where the line Next returns begins

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_ = 1;
};

std::string_view FirstWord(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    return ReadWord(text, pos);
}

bool IsVersionLine(std::string_view text) { return IsKeyword(FirstWord(text), "version"); }

bool IsObjectLine(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    if (!IsKeyword(ReadWord(text, pos), "object")) return false;
    pos = SkipBlanks(text, pos);
    return pos < text.size() && text[pos] == '=';
}

bool IsBlockEnd(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    if (!IsKeyword(ReadWord(text, pos), "end")) return false;
    pos = SkipBlanks(text, pos);
    return pos == text.size() || text[pos] == '\'';
}

// The type after "Begin", e.g. VB.Form.
std::string_view BlockType(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    ReadWord(text, pos);
    pos = SkipBlanks(text, pos);
    std::size_t end = pos;
    while (end < text.size() && !IsBlankChar(text[end])) ++end;
    return text.substr(pos, end - pos);
}

std::u16string QuotedValue(std::string_view text) {
    const std::size_t open = text.find('"');
    if (open == std::string_view::npos) return {};
    const std::size_t close = text.find('"', open + 1);
    return DecodeAnsi(text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
}

[[noreturn]] void ThrowUnclosedBlock(const std::filesystem::path& path, std::size_t line) {
    throw VbError(vberr::InvalidFileFormat, FromUtf8("Cannot read \"" + ShortenedForMessage(PathToUtf8(path)) + "\": the Begin block on line " +
                                               std::to_string(line) + " has no End"));
}

}  // namespace

bool IsAttributeLine(std::string_view text, bool& dotted, std::string_view* name) {
    std::size_t pos = SkipBlanks(text, 0);
    if (pos >= text.size() || FoldAscii(text[pos]) != 'a') return false;
    if (!IsKeyword(ReadWord(text, pos), "attribute") || pos >= text.size() || !IsBlankChar(text[pos])) return false;
    pos = SkipBlanks(text, pos);
    const std::string_view word = ReadWord(text, pos);
    if (name) *name = word;
    dotted = pos < text.size() && text[pos] == '.';
    return true;
}

void RequireModuleHeader(const HeaderMarks& marks, const std::filesystem::path& path) {
    const bool standard = ModuleTypeOf(path, false) == vbide::vbext_ct_StdModule;
    const char* missing = !marks.version && !standard ? "its first line is no VERSION line"
                          : !marks.named             ? "its header has no Attribute VB_Name line"
                                                     : nullptr;
    if (missing)
        throw VbError(vberr::InvalidFileFormat,
                      FromUtf8("Cannot open \"" + ShortenedForMessage(PathToUtf8(path)) + "\": not a VB6 module file (" +
                               missing + ")"));
}

void RequireModuleHeader(const HeaderMarks& marks, const std::filesystem::path& path, const FileStamp& read) {
    try {
        RequireModuleHeader(marks, path);
    } catch (const VbError&) {
        // A program that rewrites the file in place empties it first: a file seen in that moment
        // changes again at once, so the refusal waits a moment for that before it stands.
        const auto changed = [&] { return read.exists && StampOf(path) != read; };
        if (!changed()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (changed())
            throw VbError(vberr::FileChangedOnDisk, FromUtf8("Cannot read \"" + ShortenedForMessage(PathToUtf8(path)) +
                                                             "\": another program changed the file while it was read"));
        throw;
    }
}

ModuleHeader ScanHeader(std::string_view bytes, const std::filesystem::path& path, bool wholeFile) {
    ModuleHeader header;
    LineCursor cursor(bytes);
    auto text = [&](const RawLine& line) { return bytes.substr(line.text.offset, line.text.length); };
    // A line cut off where a part of the file ends is not known yet.
    auto known = [&](const RawLine& line) { return wholeFile || line.end != LineEnd::None; };
    // In the order VB writes them: VERSION, Object lines, the Begin block, module attributes.
    bool blockSeen = false;
    bool attributesSeen = false;
    while (!cursor.AtEnd()) {
        const RawLine peek = cursor.Peek();
        if (!known(peek)) return header;
        const std::string_view line = text(peek);
        const bool beforeBlock = !blockSeen && !attributesSeen;
        bool dotted = false;
        std::string_view attribute;
        if ((header.lines.empty() && IsVersionLine(line)) || (beforeBlock && IsObjectLine(line))) {
            if (header.lines.empty() && IsVersionLine(line)) header.marks.version = true;
            header.lines.push_back(cursor.Next());
        } else if (beforeBlock && IsKeyword(FirstWord(line), "begin")) {
            blockSeen = true;
            const std::size_t opened = cursor.Number();
            if (IsKeyword(BlockType(line), "vb.mdiform")) header.mdiForm = true;
            int depth = 0;
            do {
                const RawLine next = cursor.Next();
                if (!known(next)) return header;
                const std::string_view nextText = text(next);
                if (IsAttributeLine(nextText, dotted, nullptr)) ThrowUnclosedBlock(path, opened);
                if (IsKeyword(FirstWord(nextText), "begin")) ++depth;
                else if (IsBlockEnd(nextText)) --depth;
                header.lines.push_back(next);
            } while (depth > 0 && !cursor.AtEnd());
            if (depth > 0) {
                if (wholeFile) ThrowUnclosedBlock(path, opened);
                return header;
            }
        } else if (IsAttributeLine(line, dotted, &attribute) && !dotted) {
            if (IsKeyword(attribute, "vb_name")) {
                header.vbName = QuotedValue(line);
                header.marks.named = true;
            }
            attributesSeen = true;
            header.lines.push_back(cursor.Next());
        } else {
            break;
        }
    }
    header.end = cursor.Offset();
    header.complete = true;
    return header;
}

namespace {

// Lines added one by one, as they are read.
class AppendingSink {
public:
    AppendingSink(ModuleText& module, ProcedureIndex& index) : module_(module), index_(index) {}
    void Attribute(TextSpan span, LineEnd end) {
        const std::size_t count = module_.LineCount();
        if (count == 0) module_.Header().push_back({span, end});
        else module_.HiddenLines(count - 1).push_back({span, end});
    }
    void Shown(TextSpan span, LineEnd end, const LineFacts& facts) {
        module_.AppendLine(span, end, facts.continues);
        index_.Add(module_.LineCount() - 1, facts);
    }

private:
    ModuleText& module_;
    ProcedureIndex& index_;
};

}  // namespace

ParsedModule ParseModule(FileBytes bytes, const std::filesystem::path& path) {
    ModuleHeader header = ScanHeader(bytes.View(), path, true);
    const bool parallel = WorthScanningInParallel(bytes.size() - header.end);
    const std::size_t lineHint = parallel ? 0 : CountLineEnds(bytes.View()) + 1;
    ParsedModule parsed(ModuleText(std::move(bytes), lineHint));
    ModuleText& module = parsed.text;
    module.Header() = std::move(header.lines);
    parsed.vbName = std::move(header.vbName);
    parsed.mdiForm = header.mdiForm;
    parsed.marks = header.marks;

    // The shown lines, scanned once: split, classified and indexed in one pass (a large file in
    // parts at once). Member attributes belong to the shown line above them.
    ProcedureIndex& index = parsed.index;
    index.Begin(module);
    bool whole = true;
    if (parallel) {
        whole = ScanShownLinesInParallel(module, index, header.end);
    } else {
        AppendingSink sink(module, index);
        ScanShownLines(module.File(), header.end, module.File().size(), sink);
    }
    module.Read();
    index.End();
    if (!whole || !module.FileIntact())
        throw VbError(vberr::FileChangedOnDisk, FromUtf8("Cannot read \"" + ShortenedForMessage(PathToUtf8(path)) +
                                                         "\": another program changed the file while it was read"));
    return parsed;
}

}  // namespace tavrolin::vbhost
