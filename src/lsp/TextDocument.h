#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::lsp {

// How a position's character offset counts: UTF-16 code units (the protocol's default) or
// UTF-8 bytes.
enum class PositionEncoding { Utf16, Utf8 };

struct Position {
    std::int64_t line = 0;
    std::int64_t character = 0;
};

struct Range {
    Position start;
    Position end;
};

// An open document: the editor's buffer as UTF-8 text, with its lines. Lines end at CR LF, LF
// or a lone CR, as the protocol counts them.
class TextDocument {
public:
    TextDocument() = default;
    TextDocument(std::string uri, std::int64_t version, std::string text);

    const std::string& Uri() const { return uri_; }
    std::int64_t Version() const { return version_; }
    const std::string& Text() const { return text_; }

    // Lines, each with its line end; the last one may have none. An empty text has no line.
    std::size_t LineCount() const { return starts_.size(); }
    std::string_view Line(std::size_t index) const;
    // The line without its line end.
    std::string_view LineContent(std::size_t index) const;

    // The byte offset of a position; past a line's end it is the line's end (before its line
    // end), past the last line the end of the text.
    std::size_t OffsetOf(Position position, PositionEncoding encoding) const;
    // The position just past the text.
    Position End(PositionEncoding encoding) const;

    void SetText(std::int64_t version, std::string text);
    // Replaces the range with `text` (an incremental change).
    void Replace(std::int64_t version, const Range& range, std::string_view text, PositionEncoding encoding);

private:
    void IndexLines();

    std::string uri_;
    std::int64_t version_ = 0;
    std::string text_;
    std::vector<std::size_t> starts_;
};

// The number of code units of UTF-8 text in the encoding (ill-formed bytes count one each).
std::int64_t UnitsOf(std::string_view utf8, PositionEncoding encoding);

}  // namespace tavrolin::lsp
