#include "dialog/frmTavrolin.h"

#include "core/DataTypeRule.h"
#include "base/VbError.h"
#include "core/InsertTarget.h"
#include "dialog/frmTavrolinLayout.h"
#include "history/HistoryStore.h"
#include "history/HistoryRecord.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

#include <string>
#include <vector>

namespace tavrolin {

using forms::CheckBox;
using forms::ComboBox;
using forms::CommandButton;
using forms::TextBox;

frmTavrolin::frmTavrolin(forms::WindowSystem& windows, Clipboard& clipboard, HistoryStore& history)
    : windows_(windows),
      clipboard_(clipboard),
      history_(history),
      form_(windows, frmTavrolinLayout()),
      cboName(form_.Get<ComboBox>(u"cboName")),
      txtArguments(form_.Get<TextBox>(u"txtArguments")),
      txtVariable(form_.Get<TextBox>(u"txtVariable")),
      txtInitValue(form_.Get<TextBox>(u"txtInitValue")),
      cboDataType(form_.Get<ComboBox>(u"cboDataType")),
      chkObject(form_.Get<CheckBox>(u"chkObject")),
      chkDefault(form_.Get<CheckBox>(u"chkDefault")),
      chkKeepOpen(form_.Get<CheckBox>(u"chkKeepOpen")),
      txtDescription(form_.Get<TextBox>(u"txtDescription")),
      cmdInsert(form_.Get<CommandButton>(u"cmdInsert")),
      cmdCopy(form_.Get<CommandButton>(u"cmdCopy")),
      cmdCancel(form_.Get<CommandButton>(u"cmdCancel")),
      optType(form_.GetArray<forms::OptionButton>(u"optType")),
      optScope(form_.GetArray<forms::OptionButton>(u"optScope")) {
    BindEvents();
}

frmTavrolin::~frmTavrolin() { form_.Unload(); }

void frmTavrolin::BindEvents() {
    form_.OnLoad = [this] { Form_Load(); };
    cboName.OnChange = [this] { cboName_Change(); };
    cboName.OnClick = [this] { cboName_Click(); };
    txtVariable.OnChange = [this] { txtVariable_Change(); };
    cboDataType.OnChange = [this] { cboDataType_Change(); };
    cboDataType.OnClick = [this] { cboDataType_Change(); };
    for (forms::OptionButton* option : optType)
        option->OnClick = [this](std::int32_t Index) { SelectedKind_ = static_cast<PropertyKind>(Index); };
    for (forms::OptionButton* option : optScope)
        option->OnClick = [this](std::int32_t Index) { SelectedScope_ = static_cast<tavrolin::Scope>(Index); };
    const auto shiftDetection = [this](std::int32_t, std::int32_t Shift, float, float) { ShiftDetection(Shift); };
    cmdInsert.OnMouseDown = shiftDetection;
    cmdCopy.OnMouseDown = shiftDetection;
    cmdInsert.OnClick = [this] { cmdInsert_Click(); };
    cmdCopy.OnClick = [this] { cmdCopy_Click(); };
    cmdCancel.OnClick = [this] { cmdCancel_Click(); };
}

forms::OptionButton& frmTavrolin::Element(const std::vector<forms::OptionButton*>& array, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) throw ControlArrayElementError(index);
    return *array[static_cast<std::size_t>(index)];
}

forms::Control* frmTavrolin::BoxOf(RequestField field) {
    switch (field) {
    case RequestField::Name: return &cboName;
    case RequestField::Arguments: return &txtArguments;
    case RequestField::MemberVariable: return &txtVariable;
    case RequestField::InitValue: return &txtInitValue;
    case RequestField::DataType: return &cboDataType;
    case RequestField::DefaultMember: return &chkDefault;
    case RequestField::Target: return nullptr;
    }
    return nullptr;
}

std::vector<std::u16string> frmTavrolin::ObjectTypes() const {
    std::vector<std::u16string> types;
    const TextList distinct = ObjectTypes_->Distinct();
    for (std::size_t i = 0; i < distinct.Size(); ++i) types.emplace_back(distinct[i]);
    return types;
}

void frmTavrolin::Form_Load() {
    cmdCancel.SetCaption(u"Cancel");
    ResetFields();
    // Each record's key is its first field, the name.
    cboName.AddItems(history_.Records().KeySource());
    cboDataType.AddItems(SimpleDataTypes());
    auto types = std::make_shared<ObjectTypeList>();
    for (const std::u16string& type : BuiltInObjectTypes()) types->Add(type);
    CollectClassNames(VBInstance, *types);
    ObjectTypes_ = types;
    cboDataType.AddItems(DistinctObjectTypeSource(ObjectTypes_));
    UserTypes_.Reset(VBInstance);
    TakeTarget();
    AdaptControls();
}

// Insert writes only into components that can hold property procedures. An IDE that fails to
// answer leaves no target rather than breaking the load.
void frmTavrolin::TakeTarget() {
    if (!VBInstance) return;
    try {
        TargetComponent_ = VBInstance->SelectedVBComponent();
        if (!TargetComponent_) return;
        if (!AcceptsInsert(TargetComponent_->Type())) TargetComponent_.reset();
    } catch (const VbError&) {
        TargetComponent_.reset();
    }
}

void frmTavrolin::AdaptControls() {
    if (!VBInstance) {
        chkDefault.SetVisible(false);
        cmdInsert.SetVisible(false);
        cmdCopy.SetDefault(true);
        return;
    }
    if (!TargetComponent_) {
        chkDefault.SetEnabled(false);
        cmdInsert.SetEnabled(false);
        cmdCopy.SetDefault(true);
        return;
    }
    vbide::vbext_ComponentType type{};
    try {
        type = TargetComponent_->Type();
    } catch (const VbError&) {
        return;
    }
    if (!AcceptsDefaultMember(type)) chkDefault.SetEnabled(false);
}

void frmTavrolin::ResetFields() {
    cboName.SetText(u"");
    txtArguments.SetText(u"");
    txtInitValue.SetText(u"");
    chkDefault.SetValue(forms::vbUnchecked);
    chkObject.SetValue(forms::vbUnchecked);
    txtDescription.SetText(u"");
    txtVariable.SetText(u"m_");
    cboDataType.SetText(u"String");
    optType[0]->SetValue(true);
    optScope[0]->SetValue(true);
    AutoVariable_ = true;
    SelectedKind_ = PropertyKind::ReadWrite;
    SelectedScope_ = tavrolin::Scope::PublicDefault;
}

void frmTavrolin::cboName_Change() {
    if (!AutoVariable_) return;
    txtVariable.SetText(u"m_" + cboName.Text());
    AutoVariable_ = true;
}

void frmTavrolin::cboName_Click() { history_.Recall(*this); }

void frmTavrolin::txtVariable_Change() { AutoVariable_ = false; }

void frmTavrolin::cboDataType_Change() {
    switch (DataTypeRule(cboDataType.Text(), ObjectTypeLookup(), UserTypeLookup())) {
    case ObjectBoxRule::ForcedOff:
        chkObject.SetValue(forms::vbUnchecked);
        chkObject.SetEnabled(false);
        break;
    case ObjectBoxRule::ForcedOn:
        chkObject.SetValue(forms::vbChecked);
        chkObject.SetEnabled(false);
        break;
    case ObjectBoxRule::Free:
        chkObject.SetEnabled(true);
        break;
    }
}

ObjectTypeTest frmTavrolin::ObjectTypeLookup() const {
    return [this](const std::u16string& dataType) { return ObjectTypes_->Holds(dataType); };
}

std::function<bool(const std::u16string&)> frmTavrolin::UserTypeLookup() const {
    return [this](const std::u16string& dataType) { return UserTypes_.Holds(dataType); };
}

void frmTavrolin::ShiftDetection(std::int32_t Shift) { RememberOnClick_ = (Shift & forms::vbShiftMask) != 0; }

void frmTavrolin::cmdInsert_Click() {
    if (ProcessThisForm(true)) return;
    if (RememberOnClick_) history_.Remember(*this);
    if (chkKeepOpen.Value() != forms::vbUnchecked) {
        cmdCancel.SetCaption(u"Close");
        ResetFields();
        return;
    }
    HideDialog();
}

void frmTavrolin::cmdCopy_Click() {
    if (ProcessThisForm(false)) return;
    if (RememberOnClick_) history_.Remember(*this);
    HideDialog();
}

void frmTavrolin::cmdCancel_Click() { HideDialog(); }

// Without an owner the dialog unloads its own window, so that it can always be closed.
void frmTavrolin::HideDialog() {
    if (Connect) {
        Connect->Hide(*this);
    } else {
        form_.Unload();
    }
}

}  // namespace tavrolin
