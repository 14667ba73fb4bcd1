#include "lsp/MessageFraming.h"

#include <charconv>

namespace tavrolin::lsp {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Header blocks longer than this are not headers.
constexpr std::size_t kMaxHeader = 64u << 10;
// Bodies of this size or more leave the buffer by a move.
constexpr std::size_t kMoveAbove = 64u << 10;

}  // namespace

std::optional<std::string> FrameDecoder::Fail(std::string message) {
    error_ = std::move(message);
    return std::nullopt;
}

std::optional<std::string> FrameDecoder::Next() {
    if (!error_.empty()) return std::nullopt;
    const std::string_view pending = std::string_view(buffer_).substr(consumed_);
    const std::size_t headerEnd = pending.find("\r\n\r\n");
    if (headerEnd == std::string_view::npos) {
        if (pending.size() > kMaxHeader) return Fail("message header too long or not ended by an empty line");
        return std::nullopt;
    }
    std::optional<std::size_t> length;
    std::string_view headers = pending.substr(0, headerEnd);
    for (;;) {
        const std::size_t lineEnd = headers.find("\r\n");
        const std::string_view line = headers.substr(0, lineEnd);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return Fail("malformed message header line: no ':' in \"" + std::string(line.substr(0, 80)) + "\"");
        const std::string_view name = Trimmed(line.substr(0, colon));
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (EqualsIgnoringCase(name, "Content-Length")) {
            std::size_t n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc() || end != value.data() + value.size() || value.empty())
                return Fail("malformed Content-Length: \"" + std::string(value.substr(0, 40)) + "\"");
            if (n > kMaxBody) return Fail("message body of " + std::string(value) + " bytes is too large");
            // Which one the client meant cannot be told, and a wrong guess misframes the rest.
            if (length && *length != n)
                return Fail("two different Content-Length headers: " + std::to_string(*length) + " and " +
                            std::to_string(n));
            length = n;
        }
        if (lineEnd == std::string_view::npos) break;
        headers.remove_prefix(lineEnd + 2);
    }
    if (!length) return Fail("message header without Content-Length");
    const std::size_t bodyStart = headerEnd + 4;
    if (pending.size() - bodyStart < *length) {
        // Room for the whole message at once, so that reading it never copies what came so far.
        if (consumed_ > 0) {
            buffer_.erase(0, consumed_);
            consumed_ = 0;
        }
        if (buffer_.capacity() < bodyStart + *length) buffer_.reserve(bodyStart + *length);
        return std::nullopt;
    }
    const std::size_t bodyEnd = consumed_ + bodyStart + *length;
    if (*length >= kMoveAbove) {
        // A large body is moved out of the buffer rather than copied; what follows it (less than
        // a read) starts the next buffer.
        std::string rest = buffer_.substr(bodyEnd);
        std::string body = std::move(buffer_);
        body.resize(bodyEnd);
        body.erase(0, bodyEnd - *length);
        buffer_ = std::move(rest);
        consumed_ = 0;
        return body;
    }
    std::string body(pending.substr(bodyStart, *length));
    consumed_ = bodyEnd;
    // Drop what was consumed once it is a good part of the buffer, so memory stays bounded.
    if (consumed_ > (1u << 16) && consumed_ * 2 > buffer_.size()) {
        buffer_.erase(0, consumed_);
        consumed_ = 0;
    }
    return body;
}

std::string Frame(std::string_view body) {
    std::string framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    framed.append(body);
    return framed;
}

}  // namespace tavrolin::lsp
