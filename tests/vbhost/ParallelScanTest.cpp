#include "base/VbError.h"
#include "platform/vbhost/ModuleFileReader.h"
#include "platform/vbhost/ParallelScan.h"
#include "VbhostFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <thread>

namespace tavrolin::vbhost {
namespace {

// Everything a read leaves in a module text: the header, each shown line with its end, its
// continuation mark and its hidden lines, and the index.
std::string Dump(const ModuleText& text, const ProcedureIndex& index) {
    std::string dump;
    auto raw = [&](const RawLine& line) {
        dump += std::to_string(line.text.offset) + "+" + std::to_string(line.text.length) + "/" +
                std::to_string(static_cast<int>(line.end)) + " ";
    };
    for (const RawLine& line : text.Header()) raw(line);
    dump += "|";
    for (std::size_t i = 0; i < text.LineCount(); ++i) {
        const CodeLine& line = text.Line(i);
        dump += "\n" + std::to_string(line.text.offset) + "+" + std::to_string(line.text.length) + "/" +
                std::to_string(static_cast<int>(line.End())) + (line.Continues() ? "_" : "") + " ";
        if (const auto* hidden = text.HiddenLinesOrNull(i))
            for (const RawLine& h : *hidden) raw(h);
    }
    return dump + "\n" + testing::Describe(index);
}

// The file taken in parts by several threads gives what one pass over it gives, wherever the
// parts begin: after attributes, inside Type blocks, after continued lines, at any line end.
TEST(ParallelScan, GivesWhatOnePassGivesWhereverThePartsBegin) {
    const std::string_view pieces[] = {
        "Public Sub A()", "Private Function F(x) As Long", "Property Get P()", "Property Let P(v)", "End Sub",
        "End Function", "End Property", "#If X Then", "#Else", "#End If", "' comment", "x = 1 _", "  + 2",
        "Attribute A.VB_Description = \"d\"", "Attribute VB_Name = \"M\"", "Private Type T", "sUB As Long",
        "End Type", "Enum E", "End Enum", "Dim v, w", "", "  ", "a: b", "Sub As Long", "Public m_X As Long",
    };
    const std::string_view ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
    std::mt19937 random(20261222);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = round % 2 ? "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"C\"\r\n" : "";
        const int count = static_cast<int>(random() % 400);
        for (int i = 0; i < count; ++i) bytes += std::string(pieces[random() % std::size(pieces)]) + std::string(ends[random() % std::size(ends)]);
        if (random() % 3 == 0) bytes += pieces[random() % std::size(pieces)];  // no line end at the end

        std::optional<ParsedModule> once;
        try {
            once.emplace(ParseModule(bytes, "once.cls"));
        } catch (const VbError&) {
            continue;
        }
        const unsigned parts = 2 + static_cast<unsigned>(random() % 9);
        ModuleText text{FileBytes(bytes)};
        const ModuleHeader header = ScanHeader(text.File(), "parts.cls", true);
        text.Header() = header.lines;
        ProcedureIndex index;
        index.Begin(text);
        ScanShownLinesInParallel(text, index, header.end, parts);
        index.End();
        ASSERT_EQ(Dump(text, index), Dump(once->text, once->index)) << "round " << round << ", " << parts << " parts";
        ASSERT_EQ(text.Serialize(), bytes) << round;
    }
}

// A module large enough is read in parts by itself, byte for byte and indexed as one pass would.
TEST(ParallelScan, ALargeModuleIsReadInPartsAndRoundTrips) {
    std::string bytes = "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"Big\"\r\nOption Explicit\r\n";
    std::size_t functions = 0;
    for (int i = 0; bytes.size() < (6u << 20); ++i, ++functions) {
        const std::string n = std::to_string(i);
        bytes += "' value " + n + "\r\nPublic Function F" + n + "(ByVal a As Long, _\r\n    b As Long) As Long\r\nAttribute F" +
                 n + ".VB_Description = \"d\"\r\n    F" + n + " = a + b\rEnd Function\n";
    }
    ASSERT_TRUE(WorthScanningInParallel(bytes.size()) || std::thread::hardware_concurrency() < 2);
    const ParsedModule parsed = ParseModule(bytes, "Big.cls");
    ProcedureIndex fresh;
    fresh.Build(parsed.text);
    EXPECT_EQ(testing::Describe(parsed.index), testing::Describe(fresh));
    EXPECT_EQ(parsed.text.Serialize(), bytes);
    EXPECT_EQ(parsed.index.Procedures().size(), functions);
}

}  // namespace
}  // namespace tavrolin::vbhost
