#include "lsp/JsonMessage.h"
#include "lsp/JsonNesting.h"

#include <gtest/gtest.h>

namespace tavrolin::lsp {
namespace {

using nlohmann::json;

// A string's JSON text of about `bytes` bytes whose escapes, surrogate pairs and UTF-8 sequences
// fall on every byte offset, so that some straddle each piece's end.
std::string LongStringText(std::size_t bytes) {
    static const char* const parts[] = {"a", "\\n", "\\\"", "\\\\", "\\u00e9", "\\ud83d\\ude00", "\xC3\xA9",
                                        "\xF0\x9F\x98\x80", "\\/", " ", "\\u20AC", "bc"};
    std::string text = "\"";
    for (std::size_t i = 0; text.size() < bytes; ++i) text += parts[(i * 7 + i / 13) % std::size(parts)];
    return text + "\"";
}

TEST(ParseMessage, GivesWhatTheParserGivesWithLongStringsTakenApart) {
    const std::string s1 = LongStringText(200000), s2 = LongStringText(70000);
    const std::string texts[] = {
        R"({"a":[1,-2,3.5,true,false,null,"x"],"b":{"c":"d"}})",
        "{\"jsonrpc\":\"2.0\",\"params\":{\"textDocument\":{\"text\":" + s1 + ",\"uri\":\"file:///x\"}}}",
        "[" + s2 + " , " + s1 + ",\"short\",{" + s2 + ":1}]",  // a long key stays with the parser
        s1,
        "{\"k\":" + s2 + ",\"k\":2}",  // the last of two equal keys wins
    };
    for (const std::string& text : texts) {
        std::string consumed = text;
        EXPECT_EQ(ParseMessage(consumed), json::parse(text)) << text.substr(0, 60);
        EXPECT_TRUE(consumed.empty());
    }
}

TEST(ParseMessage, RefusesWhatTheParserRefusesAlsoInsideALongString) {
    const std::string s = LongStringText(100000);
    const std::string bad[] = {
        "{\"a\":" + s,                                                  // not closed
        "[" + s.substr(0, 80000) + "\\ud83d\"]",                       // a lone high surrogate
        "[" + s.substr(0, 80000) + "\x01" + s.substr(80000) + "]",     // a control character
        "[" + s.substr(0, 80000) + "\xC3" + "a" + s.substr(80000) + "]",  // a cut UTF-8 sequence
        "[" + s.substr(0, 80000) + "\\q" + s.substr(80000) + "]",      // no such escape
        "[" + s + "] 1",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(json::accept(text));
        std::string consumed = text;
        EXPECT_THROW(ParseMessage(consumed), json::parse_error) << text.substr(0, 60);
    }
}

TEST(NestsDeeperThan, CountsArraysAndObjectsButNotBracketsInStrings) {
    EXPECT_FALSE(NestsDeeperThan(R"([{"a":[1]}])", 3));
    EXPECT_TRUE(NestsDeeperThan(R"([{"a":[1]}])", 2));
    EXPECT_FALSE(NestsDeeperThan(R"(["[[[\"[[", {"}}}{{{": 1}])", 2));
    EXPECT_TRUE(NestsDeeperThan(std::string(300, '[') + std::string(300, ']'), 256));
    EXPECT_FALSE(NestsDeeperThan("[]]]]][[]", 2));
}

}  // namespace
}  // namespace tavrolin::lsp
