/*
 * Sets up the dialog on a headless window system, a recording clipboard and an in-memory history,
 * so that tests can drive it with simulated user events. A test calls Show, or ShowFor when a
 * project component matters, and then reaches the controls by name through the Get shortcuts.
 * ShopProjectTest adds a host with the Shop project opened from the test data, and helpers that
 * read a module's lines and caret back after an Insert.
 */
#pragma once

#include "vbide/VBIDE.h"
#include "base/Clipboard.h"
#include "base/VbError.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryStore.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"
#include "platform/vbhost/Host.h"
#include "testing/DialogDoubles.h"
#include "testing/FakeIde.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrolin {

// A component that only has a name and a type; asking for its code module fails.
using NamedComponent = testing::FakeComponent;

// An IDE that answers with the project and component it was given.
class ProjectIde : public vbide::VBE {
public:
    // Both stay null unless a test sets them, which stands for an IDE with no open project and
    // nothing selected.
    std::shared_ptr<vbide::VBProject> Project;
    std::shared_ptr<vbide::VBComponent> Selected;
    std::shared_ptr<vbide::CommandBars> CommandBars() override { return nullptr; }
    std::shared_ptr<vbide::Events> Events() override { return nullptr; }
    std::shared_ptr<vbide::VBProject> ActiveVBProject() override { return Project; }
    std::shared_ptr<vbide::VBComponent> SelectedVBComponent() override { return Selected; }
};

// GoogleTest builds a new fixture object for each test, so the clipboard, history and dialog state
// do not carry over from one test to the next.
class DialogTest : public ::testing::Test {
protected:
    forms::HeadlessWindowSystem windows;
    RecordingClipboard clipboard;
    HistoryStore history;
    HidingOwner owner;
    // Declared last, so it is built after the objects it is given and destroyed before them.
    frmTavrolin dialog{windows, clipboard, history};

    void Show(std::shared_ptr<vbide::VBE> ide) {
        // The IDE is set before the window is shown, because loading asks it for the target
        // component and the project's classes. A null IDE means the dialog runs on its own.
        dialog.VBInstance = std::move(ide);
        dialog.Connect = &owner;
        dialog.Window().Show(false);
    }

    template <class T>
    T& Get(const std::u16string& name, std::int32_t index = -1) {
        // The index is for control arrays such as optType and optScope; a single control keeps the
        // default of -1.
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
        // Typing the name also proposes m_Count as the variable, unless the test has typed a
        // variable before. Kind, scope and description are left as they are.
        cboName().UserSetText(u"Count");
        cboDataType().UserSetText(u"Long");
        txt(u"txtInitValue").UserSetText(u"0");
    }
};

// The dialog inside an IDE that has the Shop project open.
class ShopProjectTest : public DialogTest {
protected:
    vbhost::Host host;

    // Opens the project without showing the dialog, so that a test can first choose the selected
    // component.
    void SetUp() override { host.Open(std::filesystem::path(TAVROLIN_TEST_DATA) / "dialog" / "Shop.vbp"); }

    // Selects the component, puts the caret on that line of its code window, shows the dialog.
    std::shared_ptr<vbhost::FileComponent> ShowFor(const std::u16string& component, std::int32_t caretLine) {
        // The component must be selected before Show, since the target is settled during the load.
        host.SelectComponent(component);
        auto selected = host.SelectedComponent();
        // Start and end are the same position, which gives a bare caret with no text selected.
        selected->CodeModule()->CodePane()->SetSelection(caretLine, 1, caretLine, 1);
        Show(host.Vbe());
        return selected;
    }

    static std::vector<std::u16string> CodeLines(const vbhost::FileComponent& component) {
        std::vector<std::u16string> lines;
        const auto& module = *component.Module();
        for (std::int32_t line = 1; line <= component.Module()->CountOfLines(); ++line) lines.push_back(module.Lines(line));
        return lines;
    }

    static std::int32_t CaretLine(vbhost::FileComponent& component) {
        std::int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
        // All four positions are filled in, but only the start line is returned; it is the caret's
        // line as long as nothing is selected.
        component.CodeModule()->CodePane()->GetSelection(line, column, endLine, endColumn);
        return line;
    }
};

}  // namespace tavrolin
