#pragma once

#include "history/DialogInputs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrolin {

// The dialog's inputs for a caller without a window (the language server): the real frmTavrolin,
// loaded on windows without a screen in an IDE whose active project has the given classes and
// user-defined types, so that the dialog's own rules apply: the starting values, the member
// variable proposal, the data-type rule and the values its controls take. Nothing is ever shown
// or delivered.
// The user-defined types a module may name, asked for only when a data type needs them.
using UserTypeSource = std::function<std::vector<std::u16string>()>;

class HeadlessDialog final : public DialogInputs {
public:
    // `objectTypes`: the names the data-type rule counts as objects besides the built-in ones
    // (these may be among them); `userTypes` (may be empty: none): the user-defined types the
    // module may name.
    explicit HeadlessDialog(const std::vector<std::u16string>& objectTypes, UserTypeSource userTypes = {});
    ~HeadlessDialog() override;
    HeadlessDialog(const HeadlessDialog&) = delete;
    HeadlessDialog& operator=(const HeadlessDialog&) = delete;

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
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tavrolin
