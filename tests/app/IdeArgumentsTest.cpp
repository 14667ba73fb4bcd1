#include "app/GenerateOptions.h"
#include "app/IdeArguments.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

TEST(IdeArguments, TakesThePathAndOptionsInAnyOrder) {
    IdeArguments a = ParseIdeArguments({"examples/Shop.vbp"});
    EXPECT_EQ(a.Path, "examples/Shop.vbp");
    EXPECT_FALSE(a.Component);
    EXPECT_EQ(a.Line, 1);

    a = ParseIdeArguments({"--line", "12", "p.vbp", "--component=Invoice"});
    EXPECT_EQ(a.Path, "p.vbp");
    EXPECT_EQ(a.Component, u"Invoice");
    EXPECT_EQ(a.Line, 12);
}

TEST(IdeArguments, RefusesWhatItCannotUse) {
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

}  // namespace
}  // namespace tavrolin
