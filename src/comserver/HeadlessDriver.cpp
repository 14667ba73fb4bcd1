#include "comserver/HeadlessDriver.h"

#include "app/GenerateOptions.h"
#include "app/OptionControls.h"

#include "base/Utf8.h"
#include "base/VbError.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/HeadlessWindowSystem.h"

namespace tavrolin::comserver {

std::u16string PressHeadlessDialog(forms::HeadlessWindowSystem& windows, const std::vector<std::string>& options,
                                   const std::u16string& button) {
    if (windows.ShownForms().empty()) throw StandardError(vberr::ObjectVariableNotSet, u"no dialog is shown");
    forms::Form& form = *windows.ShownForms().back();
    GenerateOptions parsed;
    try {
        parsed = ParseGenerateOptions(options);
    } catch (const UsageError& error) {
        throw StandardError(vberr::InvalidProcedureCall, FromUtf8(error.what()));
    }
    FillControls(parsed, form);
    auto& pressed = form.Get<forms::CommandButton>(button);
    if (!pressed.Enabled() || !pressed.Visible()) throw StandardError(vberr::InvalidProcedureCall, button);
    windows.ClearMessageBoxes();
    pressed.UserMouseDown(forms::vbLeftButton, parsed.Remember ? forms::vbShiftMask : 0);
    pressed.UserClick();
    std::u16string shown;
    for (const auto& box : windows.MessageBoxes())
        shown += FromUtf8(std::to_string(box.Style)) + u" " + box.Prompt + u"\n";
    return shown;
}

}  // namespace tavrolin::comserver
