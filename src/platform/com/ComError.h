#pragma once

#include "base/VbError.h"

#include <string_view>

#include <oaidl.h>
#include <windows.h>

namespace tavrolin::com {

// The raised error an HRESULT stands for, as VB reports it: an error of the control facility
// (0x800A....) carries its VB number in the low word; the dispatch and interface failures have
// their VB numbers (438, 449, 450, 13, 9, 430, 7, 5); any other is the HRESULT itself as the
// number with the text "Automation error". `what` names the call, for the description.
VbError ErrorOf(HRESULT result, std::string_view what);
// What IDispatch::Invoke reported: for DISP_E_EXCEPTION, the number and text the callee put in
// `info` (its wCode, else its scode as above; its description, else the standard text), which
// is then cleared; otherwise ErrorOf.
VbError ErrorOf(HRESULT result, EXCEPINFO& info, std::string_view what);

// Throws ErrorOf(result, what) when result is a failure.
void ThrowIfFailed(HRESULT result, std::string_view what);

// The HRESULT that carries a raised error to a COM caller: the control facility with the VB
// number, or the number itself when it is one already (vbObjectError + n).
HRESULT ResultOf(const VbError& error);
// Fills an EXCEPINFO with the error's number and text (the source is "Tavrolin") and returns
// DISP_E_EXCEPTION, as Invoke reports an exception; info may be null, then ResultOf.
HRESULT ReportException(const VbError& error, EXCEPINFO* info);

}  // namespace tavrolin::com
