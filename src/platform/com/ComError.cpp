#include "platform/com/ComError.h"

#include "platform/com/ComValues.h"

#include <oleauto.h>
#include <string>

namespace tavrolin::com {

namespace {

struct ResultNumber {
    HRESULT Result;
    std::int32_t Number;
};

// The failures of the dispatch machinery and their VB numbers.
constexpr ResultNumber kResultNumbers[] = {
    {DISP_E_UNKNOWNNAME, vberr::NoSuchPropertyOrMethod},
    {DISP_E_MEMBERNOTFOUND, vberr::NoSuchPropertyOrMethod},
    {DISP_E_PARAMNOTOPTIONAL, vberr::ArgumentNotOptional},
    {DISP_E_BADPARAMCOUNT, vberr::WrongNumberOfArguments},
    {DISP_E_TYPEMISMATCH, vberr::TypeMismatch},
    {DISP_E_BADVARTYPE, vberr::TypeMismatch},
    {DISP_E_OVERFLOW, 6},
    {DISP_E_BADINDEX, vberr::SubscriptOutOfRange},
    {E_NOINTERFACE, vberr::NoAutomationInterface},
    {E_OUTOFMEMORY, vberr::OutOfMemory},
    {E_INVALIDARG, vberr::InvalidProcedureCall},
    {E_POINTER, vberr::ObjectVariableNotSet},
};

std::int32_t NumberOf(HRESULT result) {
    if (HRESULT_FACILITY(result) == FACILITY_CONTROL && HRESULT_CODE(result) != 0) return HRESULT_CODE(result);
    for (const ResultNumber& row : kResultNumbers)
        if (row.Result == result) return row.Number;
    return static_cast<std::int32_t>(result);
}

std::u16string Named(std::u16string text, std::string_view what) {
    if (what.empty()) return text;
    return text + u" (" + std::u16string(what.begin(), what.end()) + u")";
}

std::u16string TextOfNumber(std::int32_t number) {
    const std::u16string_view text = StandardErrorText(number);
    return std::u16string(text.empty() ? StandardErrorText(vberr::AutomationError) : text);
}

}  // namespace

VbError ErrorOf(HRESULT result, std::string_view what) {
    const std::int32_t number = NumberOf(result);
    return VbError(number, Named(TextOfNumber(number), what));
}

VbError ErrorOf(HRESULT result, EXCEPINFO& info, std::string_view what) {
    if (result != DISP_E_EXCEPTION) return ErrorOf(result, what);
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    const std::int32_t number = info.wCode != 0 ? info.wCode : NumberOf(info.scode);
    std::u16string text = TextOf(info.bstrDescription);
    ::SysFreeString(info.bstrSource);
    ::SysFreeString(info.bstrDescription);
    ::SysFreeString(info.bstrHelpFile);
    info = EXCEPINFO{};
    // The callee's own words are the IDE's: kept as they are.
    return VbError(number, text.empty() ? Named(TextOfNumber(number), what) : std::move(text));
}

void ThrowIfFailed(HRESULT result, std::string_view what) {
    if (FAILED(result)) throw ErrorOf(result, what);
}

HRESULT ResultOf(const VbError& error) {
    const std::int32_t number = error.Number();
    if (number > 0 && number < 0x10000) return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number);
    return number < 0 ? static_cast<HRESULT>(number) : E_FAIL;
}

HRESULT ReportException(const VbError& error, EXCEPINFO* info) {
    if (!info) return ResultOf(error);
    *info = EXCEPINFO{};
    info->bstrSource = Bstr(u"Tavrolin").Release();
    info->bstrDescription = Bstr(error.Description()).Release();
    info->scode = ResultOf(error);
    return DISP_E_EXCEPTION;
}

}  // namespace tavrolin::com
