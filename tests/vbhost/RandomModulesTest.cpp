#include "base/VbError.h"
#include "base/AnsiCodePage.h"
#include "platform/vbhost/FileCodeModule.h"
#include "platform/vbhost/ModuleFileReader.h"
#include "VbhostFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace tavrolin::vbhost {
namespace {

// A module made of VB fragments in random order.
std::string RandomModule(std::mt19937& random) {
    const std::string_view pieces[] = {
        "Public ", "Private ", "Friend ", "Static ", "Sub ", "Function ", "Property Get ", "Property Let ",
        "Property Set ", "End Sub", "End Function", "End Property", "End", "#If X Then", "#Else", "#End If",
        "'", "Rem ", "\"", ":", " _", "\r\n", "\r\n", "\r\n", "\n", "\r", std::string_view("\0", 1),
        "Attribute A.VB_Description = \"d\"", "Attribute VB_Name = \"M\"", "Begin VB.Form F", "VERSION 5.00",
        "A()", "B(x, _", "x = 1", "\xe9\x81", "\t", "[Odd Name]", "Declare Function F Lib \"k\" ()", "Dim v, w",
        "Private Type T", "End Type", "Enum E", "End Enum", " As Long", "a:b",
    };
    std::string bytes;
    const int count = static_cast<int>(random() % 80);
    for (int i = 0; i < count; ++i) bytes += pieces[random() % std::size(pieces)];
    return bytes;
}

// Whatever they hold, reading, scanning, inserting and saving must neither crash nor lose a byte.
TEST(RandomModules, AreScannedWithoutCrashingAndRoundTrip) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 400; ++round) {
        const std::string bytes = RandomModule(random);

        std::optional<ParsedModule> parsed;
        try {
            parsed.emplace(ParseModule(bytes, "random.cls"));
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number(), vberr::InvalidFileFormat);
            continue;
        }
        // The index built while reading is the one a scan of the read text gives.
        ProcedureIndex fresh;
        fresh.Build(parsed->text);
        ASSERT_EQ(testing::Describe(parsed->index), testing::Describe(fresh)) << round;
        const auto module = std::make_shared<FileCodeModule>(std::move(parsed->text), std::move(parsed->index));
        ASSERT_EQ(module->Serialize(), bytes) << round;

        const std::int32_t lines = module->CountOfLines();
        ASSERT_LE(module->CountOfDeclarationLines(), lines);
        std::vector<std::u16string> names;
        for (std::int32_t line = 0; line <= lines + 1; ++line) {
            vbide::vbext_ProcKind kind{};
            const std::u16string name = module->ProcOfLine(line, kind);
            if (name.empty()) continue;
            const std::int32_t start = module->ProcStartLine(name, kind);
            EXPECT_LE(start, module->ProcBodyLine(name, kind));
            EXPECT_GE(module->ProcCountLines(name, kind), 1);
            names.push_back(name);
        }
        module->InsertLines(static_cast<std::int32_t>(random() % (lines + 2)) + 1,
                            DecodeAnsi(bytes.substr(0, random() % (bytes.size() + 1))));
        for (const std::u16string& name : names) module->Members()->Item(name)->SetDescription(u"x\r\n\"y\"");
        const std::string saved = module->Serialize();
        // What was saved reads back, and saves again byte for byte; a text the edits turned into
        // something no module file is may only be refused as such.
        try {
            ParsedModule reread = ParseModule(saved, "saved.cls");
            EXPECT_EQ(FileCodeModule(std::move(reread.text), std::move(reread.index)).Serialize(), saved) << round;
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number(), vberr::InvalidFileFormat) << round;
        }
    }
}

// A module read from a file writes the lines no edit touched as they stand in it, without a look
// at each: the same bytes as a walk over every line gives, whatever the edits.
TEST(RandomModules, EditedModulesSaveAlikeWhetherUntouchedLinesAreWalkedOrNot) {
    std::mt19937 random(20261223);
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = RandomModule(random) + RandomModule(random);
        std::optional<ParsedModule> skipping;
        std::optional<ParsedModule> walking;
        try {
            skipping.emplace(ParseModule(bytes, "random.cls"));
            walking.emplace(ParseModule(bytes, "random.cls"));
        } catch (const VbError&) {
            continue;
        }
        ModuleText& skipped = skipping->text;
        ModuleText& walked = walking->text;
        walked.KeepLines(walked.LineCount());  // no longer as read: every line is walked
        ASSERT_EQ(skipped.Serialize(), bytes) << round;
        for (int edit = 0; edit < 12 && skipped.LineCount() > 0; ++edit) {
            const std::size_t lines = skipped.LineCount();
            const std::size_t at = random() % lines;
            const std::u16string text = u"edit " + std::u16string(1, static_cast<char16_t>(u'a' + edit));
            switch (random() % 4) {
            case 0: {
                const std::vector<std::u16string_view> texts(1 + random() % 3, text);
                const std::size_t before = random() % (lines + 1);
                skipped.InsertLines(before, texts);
                walked.InsertLines(before, texts);
                break;
            }
            case 1: {
                const std::size_t count = 1 + random() % std::min<std::size_t>(3, lines - at);
                skipped.DeleteLines(at, count);
                walked.DeleteLines(at, count);
                break;
            }
            case 2:
                skipped.ReplaceLine(at, text);
                walked.ReplaceLine(at, text);
                break;
            default:
                for (ModuleText* module : {&skipped, &walked})
                    module->HiddenLines(at).push_back({module->StoreLine("Attribute X.VB_UserMemId = 0"), LineEnd::CrLf});
                break;
            }
            ASSERT_EQ(skipped.Serialize(), walked.Serialize()) << "round " << round << ", edit " << edit;
        }
    }
}

}  // namespace
}  // namespace tavrolin::vbhost
