#include "base/VbError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrolin {
namespace {

TEST(VbError, StandardErrorsTakeTheirTextFromTheTable) {
    EXPECT_EQ(StandardError(vberr::SubscriptOutOfRange).Description(), u"Subscript out of range");
    EXPECT_EQ(StandardError(vberr::ObjectVariableNotSet).Number(), 91);
    EXPECT_EQ(StandardError(vberr::CantCreateObject, u"Tavrolin.Connect").Description(),
              u"ActiveX component can't create object: Tavrolin.Connect");
    for (const std::int32_t number : {5, 7, 9, 13, 35, 51, 52, 53, 61, 70, 75, 76, 91, 321, 340, 380, 381, 429, 440,
                                      457, 520, 521})
        EXPECT_FALSE(StandardErrorText(number).empty()) << number;
    EXPECT_TRUE(StandardErrorText(12345).empty());
}

TEST(VbError, CurrentErrorTurnsAnyExceptionIntoARaisedError) {
    const auto current = [](auto thrown) {
        try {
            throw thrown;
        } catch (...) {
            return CurrentError();
        }
    };
    const VbError raised = current(VbError(53, u"File not found: a.cls"));
    EXPECT_EQ(raised.Number(), 53);
    EXPECT_EQ(raised.Description(), u"File not found: a.cls");
    const VbError other = current(std::runtime_error("broken"));
    EXPECT_EQ(other.Number(), vberr::InternalError);
    EXPECT_EQ(other.Description(), u"Internal error: broken");
    EXPECT_EQ(current(42).Description(), u"Internal error");
}

}  // namespace
}  // namespace tavrolin
