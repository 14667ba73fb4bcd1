#include "lsp/TextDocument.h"

#include <algorithm>
#include <utility>

namespace tavrolin::lsp {

namespace {

// Length of the UTF-8 sequence that starts with this byte; 1 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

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
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(line[offset])), line.size() - offset);
        const std::int64_t width = length == 4 ? 2 : 1;
        if (units + width > character) break;
        units += width;
        offset += length;
    }
    return offset;
}

std::size_t LineEndLength(std::string_view line) {
    if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n') return 2;
    if (!line.empty() && (line.back() == '\n' || line.back() == '\r')) return 1;
    return 0;
}

}  // namespace

std::int64_t UnitsOf(std::string_view utf8, PositionEncoding encoding) {
    if (encoding == PositionEncoding::Utf8) return static_cast<std::int64_t>(utf8.size());
    std::int64_t units = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[offset]));
        units += length == 4 ? 2 : 1;
        offset += length;
    }
    return units;
}

TextDocument::TextDocument(std::string uri, std::int64_t version, std::string text)
    : uri_(std::move(uri)), version_(version), text_(std::move(text)) {
    IndexLines();
}

void TextDocument::IndexLines() {
    starts_.clear();
    if (text_.empty()) return;
    starts_.push_back(0);
    const std::size_t size = text_.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text_[i];
        if (static_cast<unsigned char>(c) > '\r' || (c != '\n' && c != '\r')) continue;
        if (c == '\r' && i + 1 < size && text_[i + 1] == '\n') ++i;
        if (i + 1 < size) starts_.push_back(i + 1);
    }
}

std::string_view TextDocument::Line(std::size_t index) const {
    const std::size_t begin = starts_[index];
    const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
    return std::string_view(text_).substr(begin, end - begin);
}

std::string_view TextDocument::LineContent(std::size_t index) const {
    const std::string_view line = Line(index);
    return line.substr(0, line.size() - LineEndLength(line));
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
    if (LineEndLength(line) > 0) return {static_cast<std::int64_t>(last + 1), 0};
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
