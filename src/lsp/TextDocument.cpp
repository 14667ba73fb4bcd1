#include "lsp/TextDocument.h"

#include "base/Utf8.h"
#include "vbtext/LineEnds.h"

#include <algorithm>
#include <utility>

namespace tavrolin::lsp {

namespace {

// Byte offset within `line` (no line end) of a character offset counted in the encoding.
std::size_t OffsetInLine(std::string_view line, std::int64_t character, PositionEncoding encoding) {
    if (character <= 0) return 0;
    if (encoding == PositionEncoding::Utf8) {
        std::size_t offset = std::min<std::size_t>(static_cast<std::size_t>(character), line.size());
        // Never inside a character: back to its first byte.
        while (offset > 0 && offset < line.size() && (static_cast<unsigned char>(line[offset]) & 0xC0) == 0x80)
            --offset;
        return offset;
    }
    std::int64_t units = 0;
    std::size_t offset = 0;
    while (offset < line.size()) {
        const Utf8Char c = DecodeUtf8At(line, offset);
        const auto width = static_cast<std::int64_t>(Utf16Units(c.codePoint));
        if (units + width > character) break;
        units += width;
        offset += c.length;
    }
    return offset;
}

}  // namespace

std::int64_t UnitsOf(std::string_view utf8, PositionEncoding encoding) {
    if (encoding == PositionEncoding::Utf8) return static_cast<std::int64_t>(utf8.size());
    std::int64_t units = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const Utf8Char c = DecodeUtf8At(utf8, offset);
        units += static_cast<std::int64_t>(Utf16Units(c.codePoint));
        offset += c.length;
    }
    return units;
}

TextDocument::TextDocument(std::string uri, std::int64_t version, std::string text)
    : uri_(std::move(uri)), version_(version), text_(std::move(text)) {
    IndexLines();
}

void TextDocument::IndexLines() {
    starts_.clear();
    const std::string_view text(text_);
    vbtext::ForEachLine(text, [&](std::string_view line, std::string_view) {
        starts_.push_back(static_cast<std::size_t>(line.data() - text.data()));
    });
}

std::string_view TextDocument::Line(std::size_t index) const {
    const std::size_t begin = starts_[index];
    const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
    return std::string_view(text_).substr(begin, end - begin);
}

std::string_view TextDocument::LineContent(std::size_t index) const {
    const std::string_view line = Line(index);
    return line.substr(0, line.size() - vbtext::TrailingLineEndLength(line));
}

std::size_t TextDocument::OffsetOf(Position position, PositionEncoding encoding) const {
    if (position.line < 0) return 0;
    const auto index = static_cast<std::size_t>(position.line);
    if (index >= starts_.size()) {
        // The position after a final line end is the end; so is anything further.
        return text_.size();
    }
    return starts_[index] + OffsetInLine(LineContent(index), position.character, encoding);
}

Position TextDocument::End(PositionEncoding encoding) const {
    if (starts_.empty()) return {};
    const std::size_t last = starts_.size() - 1;
    const std::string_view line = Line(last);
    if (vbtext::TrailingLineEndLength(line) > 0) return {static_cast<std::int64_t>(last + 1), 0};
    return {static_cast<std::int64_t>(last), UnitsOf(line, encoding)};
}

void TextDocument::SetText(std::int64_t version, std::string text) {
    version_ = version;
    text_ = std::move(text);
    IndexLines();
}

void TextDocument::Replace(std::int64_t version, const Range& range, std::string_view text,
                           PositionEncoding encoding) {
    std::size_t begin = OffsetOf(range.start, encoding);
    std::size_t end = OffsetOf(range.end, encoding);
    if (end < begin) std::swap(begin, end);
    text_.replace(begin, end - begin, text);
    version_ = version;
    IndexLines();
}

}  // namespace tavrolin::lsp
