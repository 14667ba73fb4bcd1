#pragma once

#include "vbide/VBIDE.h"
#include "base/Clipboard.h"
#include "core/DataTypeRule.h"
#include "core/PropertyRequest.h"
#include "core/Validation.h"
#include "dialog/DialogOwner.h"
#include "dialog/InsertSaving.h"
#include "dialog/ObjectTypes.h"
#include "dialog/UserTypeNames.h"
#include "history/DialogInputs.h"
#include "platform/forms/Form.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin {

class HistoryStore;

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class OptionButton;
class TextBox;
class WindowSystem;
}  // namespace forms

// The dialog "Add New Property Procedure": its form model and its behaviour. The object keeps
// its state between showings; each showing loads the window anew.
class frmTavrolin : public DialogInputs {
public:
    frmTavrolin(forms::WindowSystem& windows, Clipboard& clipboard, HistoryStore& history);
    ~frmTavrolin() override;
    frmTavrolin(const frmTavrolin&) = delete;
    frmTavrolin& operator=(const frmTavrolin&) = delete;

    // Set by the owner before every showing; loading reads both. VBInstance is null when the
    // program runs on its own.
    std::shared_ptr<vbide::VBE> VBInstance;
    DialogOwner* Connect = nullptr;
    // How Insert's changes are kept; empty: in the module only.
    InsertSaving SaveInsert;

    // The window's model, for the view that renders it and for the owner's Show and Hide.
    forms::Form& Window() { return form_; }
    const forms::Form& Window() const { return form_; }

    // Takes the inputs as a request, validates, generates and delivers: Insert (InsertMode true)
    // into TargetComponent, Copy onto the clipboard. False on success; true when an input was
    // refused or a failure was reported.
    bool ProcessThisForm(bool InsertMode);

    // Sets every input to its starting value.
    void ResetFields();

    const std::shared_ptr<vbide::VBComponent>& TargetComponent() const { return TargetComponent_; }
    // The object types, each once, in list order.
    std::vector<std::u16string> ObjectTypes() const;
    const std::vector<std::u16string>& UserTypes() const { return UserTypes_.Names(); }
    bool AutoVariable() const { return AutoVariable_; }
    PropertyKind SelectedKind() const { return SelectedKind_; }
    tavrolin::Scope SelectedScope() const { return SelectedScope_; }
    bool RememberOnClick() const { return RememberOnClick_; }

    // DialogInputs
    PropertyRequest CurrentRequest() const override;
    std::u16string NameText() const override;
    std::u16string MemberVariable() const override;
    void SetArguments(const std::u16string& text) override;
    void SetMemberVariable(const std::u16string& text) override;
    void SetInitValue(const std::u16string& text) override;
    void SetDataType(const std::u16string& text) override;
    void SetDescription(const std::u16string& text) override;
    void SetObjectState(std::int32_t value) override;
    void SelectKind(std::int32_t index) override;
    void SelectScope(std::int32_t index) override;

private:
    void BindEvents();
    void Form_Load();
    void TakeTarget();
    void AdaptControls();
    void cboName_Change();
    void cboName_Click();
    void txtVariable_Change();
    void cboDataType_Change();
    void cmdInsert_Click();
    void cmdCopy_Click();
    void cmdCancel_Click();
    void ShiftDetection(std::int32_t Shift);
    // Asks the object types, the project's classes where the IDE keeps them.
    ObjectTypeTest ObjectTypeLookup() const;
    // Asks the project's user-defined types, read when first asked.
    std::function<bool(const std::u16string&)> UserTypeLookup() const;
    void HideDialog();
    // Copy or Insert; a refusal of Insert, when there is one, before anything changed.
    std::optional<Refusal> Deliver(bool InsertMode, const PropertyRequest& request);
    // Tells the user (style 48) and puts the focus on the box the refusal names.
    void Refuse(const Refusal& refusal);
    // The focus goes to the box of a refused field.
    forms::Control* BoxOf(RequestField field);
    // A member of a control array; error 340 for an index without one.
    static forms::OptionButton& Element(const std::vector<forms::OptionButton*>& array, std::int32_t index);

    forms::WindowSystem& windows_;
    Clipboard& clipboard_;
    HistoryStore& history_;
    forms::Form form_;

    forms::ComboBox& cboName;
    forms::TextBox& txtArguments;
    forms::TextBox& txtVariable;
    forms::TextBox& txtInitValue;
    forms::ComboBox& cboDataType;
    forms::CheckBox& chkObject;
    forms::CheckBox& chkDefault;
    forms::CheckBox& chkKeepOpen;
    forms::TextBox& txtDescription;
    forms::CommandButton& cmdInsert;
    forms::CommandButton& cmdCopy;
    forms::CommandButton& cmdCancel;
    const std::vector<forms::OptionButton*> optType;
    const std::vector<forms::OptionButton*> optScope;

    std::shared_ptr<vbide::VBComponent> TargetComponent_;
    // Shared with the data type list, which copies it (each name once) only when it must.
    std::shared_ptr<const ObjectTypeList> ObjectTypes_ = std::make_shared<const ObjectTypeList>();
    mutable UserTypeNames UserTypes_;  // passed by reference, never objects; read when first needed
    bool AutoVariable_ = true;
    PropertyKind SelectedKind_ = PropertyKind::ReadWrite;
    tavrolin::Scope SelectedScope_ = tavrolin::Scope::PublicDefault;
    bool RememberOnClick_ = false;
};

}  // namespace tavrolin
