#include "app/OptionControls.h"

#include "base/VbError.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

#include <variant>

namespace tavrolin {

namespace {

using TextOption = std::optional<std::u16string> GenerateOptions::*;
using NumberOption = std::optional<std::int32_t> GenerateOptions::*;
using SwitchOption = bool GenerateOptions::*;

// A text goes to a text box or combo box; a number to a check box's value or, for a control
// array of option buttons, selects the element of that index; a switch checks a check box.
struct OptionControl {
    std::variant<TextOption, NumberOption, SwitchOption> Option;
    const char16_t* Control;
};

const OptionControl kOptionControls[] = {
    {&GenerateOptions::Name, u"cboName"},
    {&GenerateOptions::Arguments, u"txtArguments"},
    {&GenerateOptions::MemberVariable, u"txtVariable"},
    {&GenerateOptions::InitValue, u"txtInitValue"},
    {&GenerateOptions::DataType, u"cboDataType"},
    {&GenerateOptions::ObjectState, u"chkObject"},
    {&GenerateOptions::Kind, u"optType"},
    {&GenerateOptions::Scope, u"optScope"},
    {&GenerateOptions::Description, u"txtDescription"},
    {&GenerateOptions::DefaultMember, u"chkDefault"},
};

void SetText(forms::Form& dialog, const char16_t* name, const std::u16string& text) {
    if (auto* box = dynamic_cast<forms::TextBox*>(dialog.FindControl(name))) box->SetText(text);
    else dialog.Get<forms::ComboBox>(name).SetText(text);
}

void SetNumber(forms::Form& dialog, const char16_t* name, std::int32_t value) {
    if (auto* box = dynamic_cast<forms::CheckBox*>(dialog.FindControl(name))) {
        box->SetValue(value);
        return;
    }
    auto* option = dynamic_cast<forms::OptionButton*>(dialog.FindControl(name, value));
    if (!option) throw ControlArrayElementError(value);
    option->SetValue(true);
}

}  // namespace

void FillControls(const GenerateOptions& options, forms::Form& dialog) {
    for (const OptionControl& row : kOptionControls) {
        if (const auto* text = std::get_if<TextOption>(&row.Option)) {
            if (const auto& value = options.**text) SetText(dialog, row.Control, *value);
        } else if (const auto* number = std::get_if<NumberOption>(&row.Option)) {
            if (const auto& value = options.**number) SetNumber(dialog, row.Control, *value);
        } else if (options.*std::get<SwitchOption>(row.Option)) {
            dialog.Get<forms::CheckBox>(row.Control).SetValue(forms::vbChecked);
        }
    }
}

}  // namespace tavrolin
