#include "dialog/HeadlessDialog.h"

#include "base/VbError.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryStore.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/HeadlessClipboard.h"
#include "platform/forms/HeadlessWindowSystem.h"

#include <utility>

namespace tavrolin {

namespace {

// An IDE whose active project holds class modules of the given names and one standard module
// that declares the user-defined types of the source, none selected.
class ClassesOnlyIde : public vbide::VBE, public vbide::VBProject, public vbide::VBComponents,
                       public std::enable_shared_from_this<ClassesOnlyIde> {
public:
    ClassesOnlyIde(const std::vector<std::u16string>& names, UserTypeSource userTypes) {
        for (const std::u16string& name : names) classes_.push_back(std::make_shared<ClassModule>(name));
        if (userTypes) classes_.push_back(std::make_shared<TypesModule>(std::move(userTypes)));
    }
    std::shared_ptr<vbide::CommandBars> CommandBars() override { return nullptr; }
    std::shared_ptr<vbide::Events> Events() override { return nullptr; }
    std::shared_ptr<vbide::VBProject> ActiveVBProject() override { return shared_from_this(); }
    std::shared_ptr<vbide::VBComponent> SelectedVBComponent() override { return nullptr; }
    std::shared_ptr<vbide::VBComponents> VBComponents() override { return shared_from_this(); }
    std::int32_t Count() override { return static_cast<std::int32_t>(classes_.size()); }
    std::shared_ptr<vbide::VBComponent> Item(std::int32_t index) override {
        if (index < 1 || index > Count()) throw StandardError(vberr::SubscriptOutOfRange);
        return classes_[static_cast<std::size_t>(index - 1)];
    }

private:
    // A class without code.
    class ClassModule : public vbide::VBComponent {
    public:
        explicit ClassModule(std::u16string name) : name_(std::move(name)) {}
        std::u16string Name() override { return name_; }
        vbide::vbext_ComponentType Type() override { return vbide::vbext_ct_ClassModule; }
        std::shared_ptr<vbide::CodeModule> CodeModule() override { return nullptr; }

    private:
        std::u16string name_;
    };
    // A standard module whose declarations are one Public Type block per name of the source,
    // asked for when its code first is.
    class TypesModule : public vbide::VBComponent, public vbide::CodeModule,
                        public std::enable_shared_from_this<TypesModule> {
    public:
        explicit TypesModule(UserTypeSource names) : names_(std::move(names)) {}
        std::u16string Name() override { return u" types"; }
        vbide::vbext_ComponentType Type() override { return vbide::vbext_ct_StdModule; }
        std::shared_ptr<vbide::CodeModule> CodeModule() override { return shared_from_this(); }
        std::int32_t CountOfDeclarationLines() override { return Declared(); }
        std::int32_t CountOfLines() override { return Declared(); }
        std::u16string Lines(std::int32_t StartLine, std::int32_t Count) override {
            if (StartLine != 1 || Count != Declared()) throw StandardError(vberr::SubscriptOutOfRange);
            return declarations_;
        }
        void InsertLines(std::int32_t, const std::u16string&) override { Unsupported(); }
        void AddFromString(const std::u16string&) override { Unsupported(); }
        void DeleteLines(std::int32_t, std::int32_t) override { Unsupported(); }
        void ReplaceLine(std::int32_t, const std::u16string&) override { Unsupported(); }
        bool Find(const std::u16string&, std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&, bool, bool,
                  bool) override {
            Unsupported();
        }
        std::u16string ProcOfLine(std::int32_t, vbide::vbext_ProcKind&) override { Unsupported(); }
        std::int32_t ProcBodyLine(const std::u16string&, vbide::vbext_ProcKind) override { Unsupported(); }
        std::int32_t ProcStartLine(const std::u16string&, vbide::vbext_ProcKind) override { Unsupported(); }
        std::int32_t ProcCountLines(const std::u16string&, vbide::vbext_ProcKind) override { Unsupported(); }
        std::int32_t ProcEndLine(const std::u16string&, vbide::vbext_ProcKind) override { Unsupported(); }
        std::shared_ptr<vbide::CodePane> CodePane() override { Unsupported(); }
        std::shared_ptr<vbide::Members> Members() override { Unsupported(); }

    private:
        [[noreturn]] static void Unsupported() { throw StandardError(vberr::ObjectVariableNotSet); }
        // The number of declaration lines, once the source was asked.
        std::int32_t Declared() {
            if (names_) {
                for (const std::u16string& name : names_()) {
                    if (!declarations_.empty()) declarations_.append(u"\r\n");
                    declarations_.append(u"Public Type " + name + u"\r\nEnd Type");
                    lines_ += 2;
                }
                names_ = nullptr;
            }
            return lines_;
        }
        UserTypeSource names_;
        std::u16string declarations_;
        std::int32_t lines_ = 0;
    };
    std::vector<std::shared_ptr<vbide::VBComponent>> classes_;
};

}  // namespace

struct HeadlessDialog::Parts {
    // Over `history`, or a history of its own when it is null.
    explicit Parts(HistoryStore* history) : dialog(windows, clipboard, history ? *history : own) {}

    forms::HeadlessWindowSystem windows;
    forms::HeadlessClipboard clipboard;
    HistoryStore own;
    frmTavrolin dialog;
};

HeadlessDialog::HeadlessDialog(HistoryStore& history, std::shared_ptr<vbide::VBE> ide)
    : parts_(std::make_unique<Parts>(&history)) {
    if (ide) parts_->dialog.VBInstance = std::move(ide);
}

HeadlessDialog::HeadlessDialog(const std::vector<std::u16string>& objectTypes, UserTypeSource userTypes)
    : parts_(std::make_unique<Parts>(nullptr)) {
    parts_->dialog.VBInstance = std::make_shared<ClassesOnlyIde>(objectTypes, std::move(userTypes));
    parts_->dialog.Window().Show(false);
}

HeadlessDialog::~HeadlessDialog() = default;

forms::Form& HeadlessDialog::Window() { return parts_->dialog.Window(); }
forms::HeadlessWindowSystem& HeadlessDialog::Windows() { return parts_->windows; }
const std::u16string& HeadlessDialog::ClipboardText() const { return parts_->clipboard.Text(); }

void HeadlessDialog::SetName(const std::u16string& text) {
    parts_->dialog.Window().Get<forms::ComboBox>(u"cboName").SetText(text);
}

void HeadlessDialog::SetDefaultMember(bool value) {
    parts_->dialog.Window().Get<forms::CheckBox>(u"chkDefault").SetValue(value ? forms::vbChecked : forms::vbUnchecked);
}

PropertyRequest HeadlessDialog::CurrentRequest() const { return parts_->dialog.CurrentRequest(); }
std::u16string HeadlessDialog::NameText() const { return parts_->dialog.NameText(); }
std::u16string HeadlessDialog::MemberVariable() const { return parts_->dialog.MemberVariable(); }
void HeadlessDialog::SetArguments(const std::u16string& text) { parts_->dialog.SetArguments(text); }
void HeadlessDialog::SetMemberVariable(const std::u16string& text) { parts_->dialog.SetMemberVariable(text); }
void HeadlessDialog::SetInitValue(const std::u16string& text) { parts_->dialog.SetInitValue(text); }
void HeadlessDialog::SetDataType(const std::u16string& text) { parts_->dialog.SetDataType(text); }
void HeadlessDialog::SetDescription(const std::u16string& text) { parts_->dialog.SetDescription(text); }
void HeadlessDialog::SetObjectState(std::int32_t value) { parts_->dialog.SetObjectState(value); }
void HeadlessDialog::SelectKind(std::int32_t index) { parts_->dialog.SelectKind(index); }
void HeadlessDialog::SelectScope(std::int32_t index) { parts_->dialog.SelectScope(index); }

}  // namespace tavrolin
