#include "lsp/JsonMessage.h"

#include <cstring>
#include <utility>
#include <vector>

namespace tavrolin::lsp {

namespace {

using nlohmann::json;

// A string value of this many bytes or more is decoded on its own, in pieces of about this size.
constexpr std::size_t kLongString = 64u << 10;

// A string value of the text: the bytes between its quotes, and its place among the text's
// string values (object keys not counted), which is the order the parser reports them in.
struct StringValue {
    std::size_t begin;
    std::size_t end;
    std::size_t index;
};

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The long string values of the text; a string left open ends the search (the parse refuses it).
std::vector<StringValue> LongStrings(const std::string& text) {
    std::vector<StringValue> found;
    std::size_t values = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        std::size_t end = i + 1;
        while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        if (end >= text.size()) break;
        std::size_t next = end + 1;
        while (next < text.size() && IsWhitespace(text[next])) ++next;
        if (next >= text.size() || text[next] != ':') {
            if (end - (i + 1) >= kLongString) found.push_back({i + 1, end, values});
            ++values;
        }
        i = end;
    }
    return found;
}

unsigned HexValue(const std::string& text, std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4 && i < text.size(); ++i) {
        const char c = text[i];
        value = value * 16 + (c >= '0' && c <= '9' ? unsigned(c - '0') : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                              : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10) : 0u);
    }
    return value;
}

// Where a piece of the string that starts at `from` may end: never inside an escape, a UTF-8
// sequence or a surrogate pair, so that each piece is a string of its own.
std::size_t PieceEnd(const std::string& text, std::size_t from, std::size_t end) {
    std::size_t at = from, safe = from;
    while (at < end && (at - from < kLongString || safe == from)) {
        if (text[at] == '\\') {
            const bool unicode = at + 1 < end && text[at + 1] == 'u';
            const unsigned value = unicode ? HexValue(text, at + 2) : 0;
            at += unicode ? 6 : 2;
            if (!(value >= 0xD800 && value <= 0xDBFF)) safe = at;
        } else {
            ++at;
            if (at >= end || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) safe = at;
        }
    }
    return at >= end ? end : safe;
}

// The string's value, decoded piece by piece by the same parser as the rest of the message.
std::string Decoded(const std::string& text, const StringValue& value) {
    std::string decoded;
    decoded.reserve(value.end - value.begin);
    std::string piece;
    for (std::size_t from = value.begin; from < value.end;) {
        const std::size_t to = PieceEnd(text, from, value.end);
        piece.assign(1, '"');
        piece.append(text, from, to - from);
        piece.push_back('"');
        decoded += json::parse(piece).get_ref<const std::string&>();
        from = to;
    }
    return decoded;
}

// Builds the value from the parser's events, moving each string into place; the long ones come
// from `decoded`.
class Builder {
public:
    Builder(json& root, const std::vector<StringValue>& longs, std::vector<std::string>& decoded)
        : root_(root), longs_(longs), decoded_(decoded) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(json::number_integer_t value) { return Put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
    bool number_float(json::number_float_t value, const std::string&) { return Put(value); }
    bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
    bool string(std::string& value) {
        const bool isLong = next_ < longs_.size() && longs_[next_].index == strings_;
        ++strings_;
        return Put(isLong ? std::move(decoded_[next_++]) : std::move(value));
    }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool key(std::string& value) {
        key_ = std::move(value);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    json* Place(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        json& slot = container[key_];
        slot = std::move(value);
        return &slot;
    }
    bool Put(json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(json container) {
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    const std::vector<StringValue>& longs_;
    std::vector<std::string>& decoded_;
    std::vector<json*> open_;  // the arrays and objects being filled, innermost last
    std::string key_;
    std::size_t strings_ = 0;
    std::size_t next_ = 0;
};

}  // namespace

json ParseMessage(std::string& text) {
    const std::vector<StringValue> longs = LongStrings(text);
    std::vector<std::string> decoded;
    decoded.reserve(longs.size());
    for (const StringValue& value : longs) decoded.push_back(Decoded(text, value));
    // The long strings' bytes leave the text, which shrinks in place to the rest.
    std::size_t write = 0, read = 0;
    for (const StringValue& value : longs) {
        std::memmove(text.data() + write, text.data() + read, value.begin - read);
        write += value.begin - read;
        read = value.end;
    }
    std::memmove(text.data() + write, text.data() + read, text.size() - read);
    text.resize(write + text.size() - read);

    json root;
    Builder builder(root, longs, decoded);
    json::sax_parse(text, &builder);
    std::string().swap(text);
    return root;
}

}  // namespace tavrolin::lsp
