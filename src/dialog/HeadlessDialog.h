#pragma once

#include "history/DialogInputs.h"
#include "vbide/VBIDE.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrolin {

class HistoryStore;
namespace forms {
class Form;
class HeadlessWindowSystem;
}  // namespace forms

// The user-defined types a module may name, asked for only when a data type needs them.
using UserTypeSource = std::function<std::vector<std::u16string>()>;

// The real frmTavrolin for a caller without a window, on windows without a screen, so that the
// dialog's own rules apply: the starting values, the member variable proposal, the data-type rule
// and the values its controls take. Copy puts its text on a clipboard that keeps it; the message
// boxes it shows are kept by its windows.
class HeadlessDialog final : public DialogInputs {
public:
    // The dialog over `history` in the IDE `ide` (may be null: none), not yet shown: `generate`
    // shows it and presses its buttons.
    HeadlessDialog(HistoryStore& history, std::shared_ptr<vbide::VBE> ide);
    // The dialog's inputs alone (the language server): shown, with a history of its own, in an IDE
    // whose active project has the given classes and user-defined types; nothing is ever
    // delivered. `objectTypes`: the names the data-type rule counts as objects besides the
    // built-in ones (these may be among them); `userTypes` (may be empty: none): the user-defined
    // types the module may name.
    explicit HeadlessDialog(const std::vector<std::u16string>& objectTypes, UserTypeSource userTypes = {});
    ~HeadlessDialog() override;
    HeadlessDialog(const HeadlessDialog&) = delete;
    HeadlessDialog& operator=(const HeadlessDialog&) = delete;

    forms::Form& Window();
    forms::HeadlessWindowSystem& Windows();
    // What Copy put on the clipboard.
    const std::u16string& ClipboardText() const;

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
