#pragma once

#include "platform/com/Dispatch.h"
#include "vbide/VBIDE.h"

#include <memory>

namespace tavrolin::com {

// The IDE's objects as the vbide interfaces, each over its IDispatch.

class ComCodePane : public vbide::CodePane {
public:
    explicit ComCodePane(Dispatch object) : object_(std::move(object)) {}
    void GetSelection(std::int32_t& StartLine, std::int32_t& StartColumn, std::int32_t& EndLine,
                      std::int32_t& EndColumn) override;
    void SetSelection(std::int32_t StartLine, std::int32_t StartColumn, std::int32_t EndLine,
                      std::int32_t EndColumn) override;

private:
    Dispatch object_;
};

class ComMember : public vbide::Member {
public:
    explicit ComMember(Dispatch object) : object_(std::move(object)) {}
    vbide::vbext_MemberType Type() override;
    void SetDescription(const std::u16string& Description) override;
    void SetProcedureId(std::int32_t ProcedureId) override;

private:
    Dispatch object_;
};

class ComMembers : public vbide::Members {
public:
    explicit ComMembers(Dispatch object) : object_(std::move(object)) {}
    std::shared_ptr<vbide::Member> Item(const std::u16string& Name) override;

private:
    Dispatch object_;
};

class ComCodeModule : public vbide::CodeModule {
public:
    explicit ComCodeModule(Dispatch object) : object_(std::move(object)) {}
    std::int32_t CountOfDeclarationLines() override;
    std::int32_t CountOfLines() override;
    std::u16string Lines(std::int32_t StartLine, std::int32_t Count) override;
    void InsertLines(std::int32_t Line, const std::u16string& Code) override;
    void DeleteLines(std::int32_t StartLine, std::int32_t Count) override;
    void ReplaceLine(std::int32_t Line, const std::u16string& Code) override;
    void AddFromString(const std::u16string& String) override;
    bool Find(const std::u16string& Target, std::int32_t& StartLine, std::int32_t& StartColumn, std::int32_t& EndLine,
              std::int32_t& EndColumn, bool WholeWord, bool MatchCase, bool PatternSearch) override;
    std::u16string ProcOfLine(std::int32_t Line, vbide::vbext_ProcKind& ProcKind) override;
    std::int32_t ProcBodyLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) override;
    std::int32_t ProcStartLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) override;
    std::int32_t ProcCountLines(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) override;
    std::int32_t ProcEndLine(const std::u16string& ProcName, vbide::vbext_ProcKind ProcKind) override;
    std::shared_ptr<vbide::CodePane> CodePane() override;
    std::shared_ptr<vbide::Members> Members() override;

private:
    std::int32_t ProcLine(const std::u16string& property, const std::u16string& ProcName,
                          vbide::vbext_ProcKind ProcKind);

    Dispatch object_;
};

class ComComponent : public vbide::VBComponent {
public:
    explicit ComComponent(Dispatch object) : object_(std::move(object)) {}
    std::u16string Name() override;
    vbide::vbext_ComponentType Type() override;
    std::shared_ptr<vbide::CodeModule> CodeModule() override;

private:
    Dispatch object_;
};

class ComComponents : public vbide::VBComponents {
public:
    explicit ComComponents(Dispatch object) : object_(std::move(object)) {}
    std::int32_t Count() override;
    std::shared_ptr<vbide::VBComponent> Item(std::int32_t Index) override;

private:
    Dispatch object_;
};

class ComProject : public vbide::VBProject {
public:
    explicit ComProject(Dispatch object) : object_(std::move(object)) {}
    std::shared_ptr<vbide::VBComponents> VBComponents() override;

private:
    Dispatch object_;
};

class ComCommandBarControl : public vbide::CommandBarControl {
public:
    explicit ComCommandBarControl(Dispatch object) : object_(std::move(object)) {}
    void SetCaption(const std::u16string& Caption) override;
    void Delete() override;
    const Dispatch& Object() const { return object_; }

private:
    Dispatch object_;
};

class ComCommandBarControls : public vbide::CommandBarControls {
public:
    explicit ComCommandBarControls(Dispatch object) : object_(std::move(object)) {}
    std::shared_ptr<vbide::CommandBarControl> Add(vbide::MsoControlType Type) override;

private:
    Dispatch object_;
};

class ComCommandBar : public vbide::CommandBar {
public:
    explicit ComCommandBar(Dispatch object) : object_(std::move(object)) {}
    std::shared_ptr<vbide::CommandBarControls> Controls() override;

private:
    Dispatch object_;
};

class ComCommandBars : public vbide::CommandBars {
public:
    explicit ComCommandBars(Dispatch object) : object_(std::move(object)) {}
    std::shared_ptr<vbide::CommandBar> Item(const std::u16string& Name) override;

private:
    Dispatch object_;
};

class ComEvents : public vbide::Events {
public:
    explicit ComEvents(Dispatch object) : object_(std::move(object)) {}
    std::shared_ptr<vbide::CommandBarEvents> CommandBarEvents(
        const std::shared_ptr<vbide::CommandBarControl>& CommandBarControl) override;

private:
    Dispatch object_;
};

class ComVbe : public vbide::VBE {
public:
    explicit ComVbe(Dispatch object) : object_(std::move(object)) {}
    std::shared_ptr<vbide::CommandBars> CommandBars() override;
    std::shared_ptr<vbide::Events> Events() override;
    std::shared_ptr<vbide::VBProject> ActiveVBProject() override;
    std::shared_ptr<vbide::VBComponent> SelectedVBComponent() override;

private:
    Dispatch object_;
};

}  // namespace tavrolin::com
