#pragma once

#include "history/DialogInputs.h"

#include <string>
#include <vector>

namespace tavrolin {

// The dialog's inputs without a window, for the command line and the language server: it starts
// as the dialog does after its fields are reset, proposes the member variable from the name until
// the member variable is set, and runs the data-type rule whenever the data type is set.
class HeadlessInputs final : public DialogInputs {
public:
    // `objectTypes`: the names the data-type rule counts as objects (built-ins and classes).
    explicit HeadlessInputs(std::vector<std::u16string> objectTypes);

    void SetName(const std::u16string& text);  // cboName
    void SetDefaultMember(bool value);         // chkDefault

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
    PropertyRequest request_;
    bool autoVariable_ = true;
    std::vector<std::u16string> objectTypes_;
};

}  // namespace tavrolin
