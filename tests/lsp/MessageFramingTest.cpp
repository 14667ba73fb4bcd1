#include "lsp/MessageFraming.h"

#include <gtest/gtest.h>

namespace tavrolin::lsp {
namespace {

TEST(FrameDecoder, YieldsBodiesAcrossArbitraryChunks) {
    // A body large enough to leave the buffer by a move, with the next message in the same read.
    const std::string large = "[\"" + std::string(100000, 'x') + "\"]";
    const std::string stream = Frame("{\"a\":1}") + "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n"
                                                    "content-length:  2\r\nContent-Length: 2\r\n\r\n{}" +
                               Frame(large) + Frame("[]");
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{70000}, stream.size()}) {
        FrameDecoder decoder;
        std::vector<std::string> bodies;
        for (std::size_t i = 0; i < stream.size(); i += chunk) {
            decoder.Feed(std::string_view(stream).substr(i, chunk));
            while (auto body = decoder.Next()) bodies.push_back(*body);
        }
        EXPECT_EQ(bodies, (std::vector<std::string>{"{\"a\":1}", "{}", large, "[]"})) << chunk;
        EXPECT_EQ(decoder.Pending(), 0u);
        EXPECT_TRUE(decoder.Error().empty());
    }
}

TEST(FrameDecoder, MalformedHeadersStopTheStreamWithAReason) {
    const struct {
        std::string input;
        std::string reason;
    } cases[] = {
        {"Content-Length 5\r\n\r\nhello", "no ':'"},
        {"Content-Length: five\r\n\r\nhello", "malformed Content-Length"},
        {"Content-Length: -1\r\n\r\n", "malformed Content-Length"},
        {"Content-Length: 99999999999999999999999\r\n\r\n", "malformed Content-Length"},
        {"Content-Length: 999999999999\r\n\r\n", "too large"},
        {"Content-Type: text\r\n\r\n{}", "without Content-Length"},
        {"Content-Length: 2\r\nContent-Length: 99999\r\n\r\n{}", "two different Content-Length headers: 2 and 99999"},
        {std::string(70000, 'x'), "too long"},
    };
    for (const auto& c : cases) {
        FrameDecoder decoder;
        decoder.Feed(c.input);
        EXPECT_FALSE(decoder.Next()) << c.input.substr(0, 40);
        EXPECT_NE(decoder.Error().find(c.reason), std::string::npos) << decoder.Error();
        decoder.Feed(Frame("{}"));
        EXPECT_FALSE(decoder.Next());
    }
}

}  // namespace
}  // namespace tavrolin::lsp
