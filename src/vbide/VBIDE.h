#pragma once

// The IDE's extensibility object model and the Office command bars: exactly the operations the
// add-in calls. Objects are shared by reference; a failing operation throws tavrolin::VbError.
// Header-only and using nothing but base, so that every layer may write against it.

#include "base/TextList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vbide {

enum vbext_ComponentType : std::int32_t {
    vbext_ct_StdModule = 1,
    vbext_ct_ClassModule = 2,
    vbext_ct_MSForm = 3,
    vbext_ct_ResFile = 4,
    vbext_ct_VBForm = 5,
    vbext_ct_VBMDIForm = 6,
    vbext_ct_PropPage = 7,
    vbext_ct_UserControl = 8,
    vbext_ct_DocObject = 9,
    vbext_ct_RelatedDocument = 10,
    vbext_ct_ActiveXDesigner = 11,
};

enum vbext_ProcKind : std::int32_t {
    vbext_pk_Proc = 0,  // Sub or Function
    vbext_pk_Let = 1,
    vbext_pk_Set = 2,
    vbext_pk_Get = 3,
};

enum vbext_ConnectMode : std::int32_t {
    vbext_cm_AfterStartup = 0,
    vbext_cm_Startup = 1,
    vbext_cm_External = 2,
    vbext_cm_CommandLine = 3,
};

enum vbext_DisconnectMode : std::int32_t {
    vbext_dm_HostShutdown = 0,
    vbext_dm_UserClosed = 1,
};

enum vbext_MemberType : std::int32_t {
    vbext_mt_Method = 1,
    vbext_mt_Property = 2,
    vbext_mt_Variable = 3,
    vbext_mt_Event = 4,
    vbext_mt_Const = 5,
};

enum MsoControlType : std::int32_t {
    msoControlButton = 1,
};

class CodePane {
public:
    virtual ~CodePane() = default;
    virtual void GetSelection(std::int32_t& StartLine, std::int32_t& StartColumn, std::int32_t& EndLine,
                              std::int32_t& EndColumn) = 0;
    virtual void SetSelection(std::int32_t StartLine, std::int32_t StartColumn, std::int32_t EndLine,
                              std::int32_t EndColumn) = 0;
};

class Member {
public:
    virtual ~Member() = default;
    // A procedure member is a property when any of its procedures is a Property Get, Let or Set.
    virtual vbext_MemberType Type() = 0;
    virtual void SetDescription(const std::u16string& Description) = 0;
    // The procedure identifier; 0 makes the member the default member of its class.
    virtual void SetProcedureId(std::int32_t ProcedureId) = 0;
};

class Members {
public:
    virtual ~Members() = default;
    // Raises error 9 "Subscript out of range" for an unknown name.
    virtual std::shared_ptr<vbide::Member> Item(const std::u16string& Name) = 0;
};

class CodeModule {
public:
    virtual ~CodeModule() = default;
    virtual std::int32_t CountOfDeclarationLines() = 0;
    virtual std::int32_t CountOfLines() = 0;
    // Count lines from StartLine, joined by CR LF; error 9 outside the module.
    virtual std::u16string Lines(std::int32_t StartLine, std::int32_t Count) = 0;
    virtual void InsertLines(std::int32_t Line, const std::u16string& Code) = 0;
    virtual void AddFromString(const std::u16string& String) = 0;
    virtual void DeleteLines(std::int32_t StartLine, std::int32_t Count) = 0;
    virtual void ReplaceLine(std::int32_t Line, const std::u16string& Code) = 0;
    // On a hit the four positions are set to the match and the result is true.
    virtual bool Find(const std::u16string& Target, std::int32_t& StartLine, std::int32_t& StartColumn,
                      std::int32_t& EndLine, std::int32_t& EndColumn, bool WholeWord, bool MatchCase,
                      bool PatternSearch) = 0;
    virtual std::u16string ProcOfLine(std::int32_t Line, vbext_ProcKind& ProcKind) = 0;
    // These raise error 35 "Sub or Function not defined" for a procedure that does not exist.
    virtual std::int32_t ProcBodyLine(const std::u16string& ProcName, vbext_ProcKind ProcKind) = 0;
    virtual std::int32_t ProcStartLine(const std::u16string& ProcName, vbext_ProcKind ProcKind) = 0;
    virtual std::int32_t ProcCountLines(const std::u16string& ProcName, vbext_ProcKind ProcKind) = 0;
    // The line of the procedure's End statement; 0 when the procedure has none.
    virtual std::int32_t ProcEndLine(const std::u16string& ProcName, vbext_ProcKind ProcKind) = 0;
    virtual std::shared_ptr<vbide::CodePane> CodePane() = 0;
    virtual std::shared_ptr<vbide::Members> Members() = 0;
};

class VBComponent {
public:
    virtual ~VBComponent() = default;
    virtual std::u16string Name() = 0;
    virtual vbext_ComponentType Type() = 0;
    virtual std::shared_ptr<vbide::CodeModule> CodeModule() = 0;
};

// The names of a project's class modules, read where the IDE keeps them each time they are asked
// for. A failing read throws VbError.
class ClassModuleNames {
public:
    virtual ~ClassModuleNames() = default;
    // A class module of this name, compared without regard to ASCII case.
    virtual bool Holds(std::u16string_view name) const = 0;
    // Adds every name to `names`, in component order.
    virtual void AddTo(tavrolin::TextList& names) const = 0;
};

class VBComponents {
public:
    virtual ~VBComponents() = default;
    virtual std::int32_t Count() = 0;
    // Position from 1; raises error 9 outside 1..Count.
    virtual std::shared_ptr<vbide::VBComponent> Item(std::int32_t Index) = 0;
    // The class modules' names, where the IDE has them without an object for each component;
    // null where it has not, and each Item is asked.
    virtual std::shared_ptr<const ClassModuleNames> ClassNamesAtHand() { return nullptr; }
};

class VBProject {
public:
    virtual ~VBProject() = default;
    virtual std::shared_ptr<vbide::VBComponents> VBComponents() = 0;
};

class CommandBarControl {
public:
    virtual ~CommandBarControl() = default;
    virtual void SetCaption(const std::u16string& Caption) = 0;
    virtual void Delete() = 0;
};

class CommandBarControls {
public:
    virtual ~CommandBarControls() = default;
    virtual std::shared_ptr<vbide::CommandBarControl> Add(MsoControlType Type = msoControlButton) = 0;
};

class CommandBar {
public:
    virtual ~CommandBar() = default;
    virtual std::shared_ptr<vbide::CommandBarControls> Controls() = 0;
};

class CommandBars {
public:
    virtual ~CommandBars() = default;
    // Raises an error when there is no bar of that name.
    virtual std::shared_ptr<vbide::CommandBar> Item(const std::u16string& Name) = 0;
};

// The event source of one command bar control. Its Click reaches the handler bound to it for as
// long as this object is referenced; dropping the last reference unsubscribes.
class CommandBarEvents {
public:
    using ClickHandler = std::function<void(const std::shared_ptr<vbide::CommandBarControl>& CommandBarControl,
                                            bool& handled, bool& CancelDefault)>;
    virtual ~CommandBarEvents() = default;
    virtual void SetClickHandler(ClickHandler handler) = 0;
};

class Events {
public:
    virtual ~Events() = default;
    virtual std::shared_ptr<vbide::CommandBarEvents> CommandBarEvents(
        const std::shared_ptr<vbide::CommandBarControl>& CommandBarControl) = 0;
};

// The IDE's own object for a loaded add-in.
class AddIn {
public:
    virtual ~AddIn() = default;
};

class VBE {
public:
    virtual ~VBE() = default;
    virtual std::shared_ptr<vbide::CommandBars> CommandBars() = 0;
    virtual std::shared_ptr<vbide::Events> Events() = 0;
    // Nothing (nullptr) when there is none.
    virtual std::shared_ptr<vbide::VBProject> ActiveVBProject() = 0;
    virtual std::shared_ptr<vbide::VBComponent> SelectedVBComponent() = 0;
};

// The IDE's add-in connection interface, implemented by the add-in's connection object. (The
// IDE's Custom argument is always empty here and is left out.)

class IDTExtensibility {
public:
    virtual ~IDTExtensibility() = default;
    virtual void IDTExtensibility_OnConnection(const std::shared_ptr<vbide::VBE>& VBInst,
                                               vbext_ConnectMode ConnectMode,
                                               const std::shared_ptr<vbide::AddIn>& AddInInst) = 0;
    virtual void IDTExtensibility_OnDisconnection(vbext_DisconnectMode RemoveMode) = 0;
    virtual void IDTExtensibility_OnStartupComplete() = 0;
    virtual void IDTExtensibility_OnAddInsUpdate() = 0;
};

}  // namespace vbide
