#include "dialog/frmTavrolin.h"

#include "core/DataTypeRule.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

#include <string>

namespace tavrolin {

PropertyRequest frmTavrolin::CurrentRequest() const {
    PropertyRequest request;
    request.Name = cboName.Text();
    request.Arguments = txtArguments.Text();
    request.MemberVariable = txtVariable.Text();
    request.InitValue = txtInitValue.Text();
    request.DataType = cboDataType.Text();
    request.ObjectState = static_cast<std::int16_t>(chkObject.Value());
    request.Kind = SelectedKind_;
    request.Scope = SelectedScope_;
    request.Description = txtDescription.Text();
    request.DefaultMember = chkDefault.Value() != forms::vbUnchecked;
    request.UserDefinedType = IsUserDefinedType(request.DataType, ObjectTypeLookup(), UserTypeLookup());
    return request;
}

std::u16string frmTavrolin::NameText() const { return cboName.Text(); }
std::u16string frmTavrolin::MemberVariable() const { return txtVariable.Text(); }

void frmTavrolin::SetArguments(const std::u16string& text) { txtArguments.SetText(text); }
// A member variable set from outside stops the proposal, also when the text was the same.
void frmTavrolin::SetMemberVariable(const std::u16string& text) {
    txtVariable.SetText(text);
    AutoVariable_ = false;
}
void frmTavrolin::SetInitValue(const std::u16string& text) { txtInitValue.SetText(text); }
void frmTavrolin::SetDataType(const std::u16string& text) { cboDataType.SetText(text); }
void frmTavrolin::SetDescription(const std::u16string& text) { txtDescription.SetText(text); }
void frmTavrolin::SetObjectState(std::int32_t value) { chkObject.SetValue(value); }

void frmTavrolin::SelectKind(std::int32_t index) { Element(optType, index).SetValue(true); }
void frmTavrolin::SelectScope(std::int32_t index) { Element(optScope, index).SetValue(true); }

}  // namespace tavrolin
