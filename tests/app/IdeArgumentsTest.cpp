/*
 * Checks how the ide commands' arguments become a path, an optional component, a line and a
 * connect flag. The dialog needs exactly one path, while the workbench can start without one.
 * Whatever cannot be used must throw UsageError.
 */
#include "app/GenerateOptions.h"
#include "app/IdeArguments.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

TEST(IdeArguments, TakesThePathAndOptionsInAnyOrder) {
    IdeArguments a = ParseIdeArguments({"examples/Shop.vbp"});
    EXPECT_EQ(a.Path, "examples/Shop.vbp");
    EXPECT_FALSE(a.Component);
    // The line defaults to 1, and 0 is refused below, so lines count from 1.
    EXPECT_EQ(a.Line, 1);

    a = ParseIdeArguments({"--line", "12", "p.vbp", "--component=Invoice"});
    EXPECT_EQ(a.Path, "p.vbp");
    EXPECT_EQ(a.Component, u"Invoice");
    EXPECT_EQ(a.Line, 12);
}

TEST(IdeArguments, RefusesWhatItCannotUse) {
    // "3x" shows that a number must be read to its end, not just begin with digits.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--line", "3"},
        {"a.vbp", "b.vbp"},
        {"a.vbp", "--line"},
        {"a.vbp", "--line", "0"},
        {"a.vbp", "--line", "3x"},
        {"a.vbp", "--line=-2"},
        {"a.vbp", "--colour", "red"},
    };
    for (const auto& args : bad) EXPECT_THROW(ParseIdeArguments(args), UsageError) << ::testing::PrintToString(args);
}

TEST(IdeArguments, TheWorkbenchNeedsNoPathAndConnectsOnRequest) {
    IdeArguments a = ParseIdeArguments({}, IdeCommandKind::Workbench);
    EXPECT_TRUE(a.Path.empty());
    EXPECT_FALSE(a.Connect);
    a = ParseIdeArguments({"--connect", "p.vbp", "--line=4"}, IdeCommandKind::Workbench);
    EXPECT_TRUE(a.Connect);
    EXPECT_EQ(a.Path, "p.vbp");
    EXPECT_EQ(a.Line, 4);
    // --connect needs something to connect over, and only the workbench takes it.
    EXPECT_THROW(ParseIdeArguments({"--connect"}, IdeCommandKind::Workbench), UsageError);
    // --connect is a plain switch, so even a harmless-looking value is refused.
    EXPECT_THROW(ParseIdeArguments({"--connect=1", "p.vbp"}, IdeCommandKind::Workbench), UsageError);
    EXPECT_THROW(ParseIdeArguments({"--connect", "p.vbp"}, IdeCommandKind::Dialog), UsageError);
}

}  // namespace
}  // namespace tavrolin
