#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrolin::lsp {

// The base protocol's framing: header lines ("Content-Length: N", optionally "Content-Type: …"),
// each ended by CR LF, an empty line, then N bytes of JSON.
class FrameDecoder {
public:
    // The largest body accepted; a bigger one is a framing error, not an allocation.
    static constexpr std::size_t kMaxBody = 256u << 20;

    // Appends bytes read from the stream.
    void Feed(std::string_view bytes) { buffer_.append(bytes); }

    // The next complete body, if the bytes fed so far hold one. A malformed header sets
    // Error() and yields nothing from then on: the stream cannot be resynchronised.
    std::optional<std::string> Next();

    const std::string& Error() const { return error_; }
    // Bytes fed but not yet part of a returned body.
    std::size_t Pending() const { return buffer_.size() - consumed_; }

private:
    std::optional<std::string> Fail(std::string message);

    std::string buffer_;
    std::size_t consumed_ = 0;
    std::string error_;
};

// A body with its header, ready to be written.
std::string Frame(std::string_view body);

}  // namespace tavrolin::lsp
