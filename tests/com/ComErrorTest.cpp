#include "platform/com/ComError.h"
#include "platform/com/ComValues.h"

#include <gtest/gtest.h>

namespace tavrolin::com {
namespace {

struct ResultCase {
    HRESULT Result;
    std::int32_t Number;
    std::u16string Text;
};

TEST(ComError, AnHresultBecomesTheErrorVbRaisesForIt) {
    const ResultCase cases[] = {
        {static_cast<HRESULT>(0x800A0009), 9, u"Subscript out of range (Item)"},
        {static_cast<HRESULT>(0x800A005B), 91, u"Object variable or With block variable not set (Item)"},
        {DISP_E_UNKNOWNNAME, 438, u"Object doesn't support this property or method (Item)"},
        {DISP_E_BADPARAMCOUNT, 450, u"Wrong number of arguments or invalid property assignment (Item)"},
        {DISP_E_TYPEMISMATCH, 13, u"Type mismatch (Item)"},
        {E_NOINTERFACE, 430, u"Class does not support Automation or does not support expected interface (Item)"},
        {static_cast<HRESULT>(0x80070005), static_cast<std::int32_t>(0x80070005), u"Automation error (Item)"},
    };
    for (const ResultCase& c : cases) {
        const VbError error = ErrorOf(c.Result, "Item");
        EXPECT_EQ(error.Number(), c.Number) << std::hex << c.Result;
        EXPECT_EQ(error.Description(), c.Text) << std::hex << c.Result;
    }
}

TEST(ComError, AnExceptionKeepsTheCalleesNumberAndText) {
    EXCEPINFO info{};
    info.scode = static_cast<HRESULT>(0x800A0023);
    info.bstrDescription = Bstr(u"Sub or Function not defined: Foo").Release();
    info.bstrSource = Bstr(u"VBIDE").Release();
    const VbError error = ErrorOf(DISP_E_EXCEPTION, info, "ProcBodyLine");
    EXPECT_EQ(error.Number(), 35);
    EXPECT_EQ(error.Description(), u"Sub or Function not defined: Foo");
    EXPECT_EQ(info.bstrDescription, nullptr);

    EXCEPINFO bare{};
    bare.wCode = 9;
    EXPECT_EQ(ErrorOf(DISP_E_EXCEPTION, bare, "Item").Description(), u"Subscript out of range (Item)");
}

TEST(ComError, ARaisedErrorCrossesToACallerAndBack) {
    for (const VbError& raised : {VbError(9, u"Subscript out of range"),
                                  VbError(vberr::FileChangedOnDisk, u"changed on disk"), VbError(70, u"held")}) {
        EXCEPINFO info{};
        const HRESULT hr = ReportException(raised, &info);
        ASSERT_EQ(hr, DISP_E_EXCEPTION);
        const VbError back = ErrorOf(hr, info, "call");
        EXPECT_EQ(back.Number(), raised.Number());
        EXPECT_EQ(back.Description(), raised.Description());
        EXPECT_EQ(ErrorOf(ResultOf(raised), "").Number(), raised.Number());
    }
}

TEST(ComValues, VariantsConvertAsVbDoes) {
    EXPECT_EQ(Variant::Text(u"42").AsLong(), 42);
    EXPECT_EQ(Variant::Long(7).AsText(), u"7");
    EXPECT_TRUE(Variant::Long(-1).AsBoolean());
    EXPECT_EQ(Variant::Object(nullptr).AsObject(), nullptr);
    try {
        Variant::Text(u"x").AsLong();
        FAIL() << "no type mismatch";
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), vberr::TypeMismatch);
    }
    try {
        Variant::Long(1).AsObject();
        FAIL() << "no type mismatch";
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), vberr::TypeMismatch);
    }
}

}  // namespace
}  // namespace tavrolin::com
