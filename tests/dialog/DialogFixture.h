#pragma once

#include "addin/VBIDE.h"
#include "core/Clipboard.h"
#include "core/VbError.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryStore.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrolin {

// A component that only has a name and a type; its code module is out of reach.
class NamedComponent : public vbide::VBComponent {
public:
    NamedComponent(std::u16string name, vbide::vbext_ComponentType type) : name_(std::move(name)), type_(type) {}
    std::u16string Name() override { return name_; }
    vbide::vbext_ComponentType Type() override { return type_; }
    std::shared_ptr<vbide::CodeModule> CodeModule() override {
        throw VbError(vberr::ObjectVariableNotSet, u"Object variable or With block variable not set");
    }

private:
    std::u16string name_;
    vbide::vbext_ComponentType type_;
};

class ComponentList : public vbide::VBComponents {
public:
    std::vector<std::shared_ptr<vbide::VBComponent>> Components;
    std::int32_t Count() override { return static_cast<std::int32_t>(Components.size()); }
    std::shared_ptr<vbide::VBComponent> Item(std::int32_t Index) override {
        if (Index < 1 || Index > Count()) throw VbError(vberr::SubscriptOutOfRange, u"Subscript out of range");
        return Components[static_cast<std::size_t>(Index - 1)];
    }
};

class ListProject : public vbide::VBProject {
public:
    std::shared_ptr<ComponentList> List = std::make_shared<ComponentList>();
    std::shared_ptr<vbide::VBComponents> VBComponents() override { return List; }
};

// An IDE that knows its active project and its selected component.
class ProjectIde : public vbide::VBE {
public:
    std::shared_ptr<vbide::VBProject> Project;
    std::shared_ptr<vbide::VBComponent> Selected;
    std::shared_ptr<vbide::CommandBars> CommandBars() override { return nullptr; }
    std::shared_ptr<vbide::Events> Events() override { return nullptr; }
    std::shared_ptr<vbide::VBProject> ActiveVBProject() override { return Project; }
    std::shared_ptr<vbide::VBComponent> SelectedVBComponent() override { return Selected; }
};

// An IDE whose project holds the given components; the first one is selected.
inline std::shared_ptr<ProjectIde> IdeWith(std::vector<std::shared_ptr<vbide::VBComponent>> components) {
    auto project = std::make_shared<ListProject>();
    project->List->Components = std::move(components);
    auto ide = std::make_shared<ProjectIde>();
    ide->Project = project;
    if (!project->List->Components.empty()) ide->Selected = project->List->Components.front();
    return ide;
}

class RecordingClipboard : public Clipboard {
public:
    std::u16string Text;
    bool Fail = false;
    void Clear() override { Text.clear(); }
    void SetText(const std::u16string& text) override {
        if (Fail) throw VbError(521, u"Can't open Clipboard");
        Text = text;
    }
};

// The owner: hiding unloads the dialog's window, as the connection object does.
class HidingOwner : public DialogOwner {
public:
    int Hides = 0;
    void Hide(frmTavrolin& frm) override {
        ++Hides;
        frm.Window().Unload();
    }
};

class DialogTest : public ::testing::Test {
protected:
    forms::HeadlessWindowSystem windows;
    RecordingClipboard clipboard;
    HistoryStore history;
    HidingOwner owner;
    frmTavrolin dialog{windows, clipboard, history};

    void Show(std::shared_ptr<vbide::VBE> ide) {
        dialog.VBInstance = std::move(ide);
        dialog.Connect = &owner;
        dialog.Window().Show(false);
    }

    template <class T>
    T& Get(const std::u16string& name, std::int32_t index = -1) {
        return dialog.Window().Get<T>(name, index);
    }
    forms::ComboBox& cboName() { return Get<forms::ComboBox>(u"cboName"); }
    forms::ComboBox& cboDataType() { return Get<forms::ComboBox>(u"cboDataType"); }
    forms::TextBox& txt(const std::u16string& name) { return Get<forms::TextBox>(name); }
    forms::CheckBox& chk(const std::u16string& name) { return Get<forms::CheckBox>(name); }
    forms::CommandButton& cmd(const std::u16string& name) { return Get<forms::CommandButton>(name); }
    forms::OptionButton& opt(const std::u16string& name, std::int32_t index) {
        return Get<forms::OptionButton>(name, index);
    }

    // The user fills in a valid request.
    void TypeCount() {
        cboName().UserSetText(u"Count");
        cboDataType().UserSetText(u"Long");
        txt(u"txtInitValue").UserSetText(u"0");
    }
};

}  // namespace tavrolin
