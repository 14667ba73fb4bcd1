/*
 * Builds the tree of scriptable objects that stands for the IDE, from the root made by
 * DispatchOfVbe down to code modules, members and command bar controls. Each function lists names
 * with small lambdas that read the call's arguments, forward to one vbide object and store the
 * result. An object result is wrapped anew on each call and handed to SetObject, so two reads of
 * one property give different IDispatch pointers over the vbide object. The lambdas capture plain
 * references, which hold because the same shared pointer goes to MakeHostObject as the native.
 */
#include "HostIde.h"

#include "HostDispatch.h"
#include "HostEvents.h"

#include "base/VbError.h"

namespace tavrolin::comhost {

namespace {

using com::Variant;

// The pane must not be null, as it is dereferenced at once. Both members sit in the Get place,
// since Invoke sends method calls there.
IDispatch* DispatchOfCodePane(std::shared_ptr<vbide::CodePane> pane) {
    vbide::CodePane& p = *pane;
    return MakeHostObject(
        {
            {u"GetSelection",
             [&p](const CallArgs& a, Variant&) {
                 // The selection is read into locals first and then copied to the caller's four
                 // variables. An argument that is not a Long by reference raises a type mismatch,
                 // with the ones before it already written.
                 std::int32_t values[4] = {};
                 p.GetSelection(values[0], values[1], values[2], values[3]);
                 for (std::size_t at = 0; at < 4; ++at) a.RefLong(at) = values[at];
             },
             {}},
            {u"SetSelection",
             [&p](const CallArgs& a, Variant&) { p.SetSelection(a.Long(0), a.Long(1), a.Long(2), a.Long(3)); },
             {}},
        },
        pane);
}

// Description and StandardMethod can only be assigned; reading them answers DISP_E_MEMBERNOTFOUND.
// The assigned value is argument 0, as it is the only one.
IDispatch* DispatchOfMember(std::shared_ptr<vbide::Member> member) {
    vbide::Member& m = *member;
    return MakeHostObject(
        {
            {u"Type", [&m](const CallArgs&, Variant& r) { r = Variant::Long(m.Type()); }, {}},
            {u"Description", {}, [&m](const CallArgs& a) { m.SetDescription(a.Text(0)); }},
            {u"StandardMethod", {}, [&m](const CallArgs& a) { m.SetProcedureId(a.Long(0)); }},
        },
        member);
}

// Item looks up by text, so a numeric argument 1 is asked for as "1", not as a position.
IDispatch* DispatchOfMembers(std::shared_ptr<vbide::Members> members) {
    vbide::Members& m = *members;
    return MakeHostObject(
        {{u"Item", [&m](const CallArgs& a, Variant& r) { SetObject(r, DispatchOfMember(m.Item(a.Text(0)))); }, {}}},
        members);
}

// The number is not checked against the enumeration; the vbide object gets whatever the caller
// sent.
vbide::vbext_ProcKind Kind(std::int32_t value) { return static_cast<vbide::vbext_ProcKind>(value); }

IDispatch* DispatchOfCodeModule(std::shared_ptr<vbide::CodeModule> module) {
    vbide::CodeModule& m = *module;
    return MakeHostObject(
        {
            {u"CountOfDeclarationLines", [&m](const CallArgs&, Variant& r) { r = Variant::Long(m.CountOfDeclarationLines()); }, {}},
            {u"CountOfLines", [&m](const CallArgs&, Variant& r) { r = Variant::Long(m.CountOfLines()); }, {}},
            {u"Lines", [&m](const CallArgs& a, Variant& r) { r = Variant::Text(m.Lines(a.Long(0), a.Long(1))); }, {}},
            {u"InsertLines", [&m](const CallArgs& a, Variant&) { m.InsertLines(a.Long(0), a.Text(1)); }, {}},
            {u"DeleteLines", [&m](const CallArgs& a, Variant&) { m.DeleteLines(a.Long(0), a.Long(1)); }, {}},
            {u"ReplaceLine", [&m](const CallArgs& a, Variant&) { m.ReplaceLine(a.Long(0), a.Text(1)); }, {}},
            {u"AddFromString", [&m](const CallArgs& a, Variant&) { m.AddFromString(a.Text(0)); }, {}},
            {u"Find",
             [&m](const CallArgs& a, Variant& r) {
                 // Arguments 1 to 4 go in and come back: they are read into at[0] to at[3], and
                 // after the search written to the caller's variables, found or not. The three
                 // flags at 5 to 7 have no defaults, so a call with fewer than eight arguments
                 // fails as a missing argument before the search starts.
                 std::int32_t at[4] = {a.Long(1), a.Long(2), a.Long(3), a.Long(4)};
                 const bool found =
                     m.Find(a.Text(0), at[0], at[1], at[2], at[3], a.Boolean(5), a.Boolean(6), a.Boolean(7));
                 for (std::size_t i = 0; i < 4; ++i) a.RefLong(i + 1) = at[i];
                 r = Variant::Boolean(found);
             },
             {}},
            {u"ProcOfLine",
             [&m](const CallArgs& a, Variant& r) {
                 // The kind is both input and output. If argument 1 was not passed by reference,
                 // RefLong throws after the name is set, and the caller gets the error without the
                 // name, since Invoke hands over a result only on success.
                 vbide::vbext_ProcKind kind = Kind(a.Long(1));
                 r = Variant::Text(m.ProcOfLine(a.Long(0), kind));
                 a.RefLong(1) = kind;
             },
             {}},
            {u"ProcBodyLine", [&m](const CallArgs& a, Variant& r) { r = Variant::Long(m.ProcBodyLine(a.Text(0), Kind(a.Long(1)))); }, {}},
            {u"ProcStartLine", [&m](const CallArgs& a, Variant& r) { r = Variant::Long(m.ProcStartLine(a.Text(0), Kind(a.Long(1)))); }, {}},
            {u"ProcCountLines", [&m](const CallArgs& a, Variant& r) { r = Variant::Long(m.ProcCountLines(a.Text(0), Kind(a.Long(1)))); }, {}},
            {u"CodePane", [&m](const CallArgs&, Variant& r) { SetObject(r, DispatchOfCodePane(m.CodePane())); }, {}},
            {u"Members", [&m](const CallArgs&, Variant& r) { SetObject(r, DispatchOfMembers(m.Members())); }, {}},
        },
        module);
}

// A null component gives a null object instead of a wrapper, so SelectedVBComponent can answer
// that nothing is selected.
IDispatch* DispatchOfComponent(std::shared_ptr<vbide::VBComponent> component) {
    if (!component) return nullptr;
    vbide::VBComponent& c = *component;
    return MakeHostObject(
        {
            {u"Name", [&c](const CallArgs&, Variant& r) { r = Variant::Text(c.Name()); }, {}},
            {u"Type", [&c](const CallArgs&, Variant& r) { r = Variant::Long(c.Type()); }, {}},
            {u"CodeModule", [&c](const CallArgs&, Variant& r) { SetObject(r, DispatchOfCodeModule(c.CodeModule())); }, {}},
        },
        component);
}

// Item takes a number only: the text "2" converts, but a component's name fails in the conversion
// to Long.
IDispatch* DispatchOfComponents(std::shared_ptr<vbide::VBComponents> components) {
    vbide::VBComponents& c = *components;
    return MakeHostObject(
        {
            {u"Count", [&c](const CallArgs&, Variant& r) { r = Variant::Long(c.Count()); }, {}},
            {u"Item", [&c](const CallArgs& a, Variant& r) { SetObject(r, DispatchOfComponent(c.Item(a.Long(0)))); }, {}},
        },
        components);
}

// Null passes through as for a component, for an IDE with no active project.
IDispatch* DispatchOfProject(std::shared_ptr<vbide::VBProject> project) {
    if (!project) return nullptr;
    vbide::VBProject& p = *project;
    return MakeHostObject(
        {{u"VBComponents", [&p](const CallArgs&, Variant& r) { SetObject(r, DispatchOfComponents(p.VBComponents())); }, {}}},
        project);
}

// Only the first argument of Add, the control type, is read; further ones are ignored.
IDispatch* DispatchOfControls(std::shared_ptr<vbide::CommandBarControls> controls) {
    vbide::CommandBarControls& c = *controls;
    return MakeHostObject(
        {{u"Add",
          [&c](const CallArgs& a, Variant& r) {
              SetObject(r, DispatchOfControl(c.Add(static_cast<vbide::MsoControlType>(a.Long(0)))));
          },
          {}}},
        controls);
}

IDispatch* DispatchOfBar(std::shared_ptr<vbide::CommandBar> bar) {
    vbide::CommandBar& b = *bar;
    return MakeHostObject(
        {{u"Controls", [&b](const CallArgs&, Variant& r) { SetObject(r, DispatchOfControls(b.Controls())); }, {}}}, bar);
}

IDispatch* DispatchOfBars(std::shared_ptr<vbide::CommandBars> bars) {
    vbide::CommandBars& b = *bars;
    return MakeHostObject(
        {{u"Item", [&b](const CallArgs& a, Variant& r) { SetObject(r, DispatchOfBar(b.Item(a.Text(0)))); }, {}}}, bars);
}

// The argument of CommandBarEvents must be an object made by DispatchOfControl, because the cast
// from the untyped native pointer cannot check its type. Nothing or a foreign object has no native
// and raises a type mismatch.
IDispatch* DispatchOfEvents(std::shared_ptr<vbide::Events> events) {
    vbide::Events& e = *events;
    return MakeHostObject(
        {{u"CommandBarEvents",
          [&e](const CallArgs& a, Variant& r) {
              IDispatch* object = a.Object(0);
              auto control = std::static_pointer_cast<vbide::CommandBarControl>(NativeOf(object));
              // Object gave a reference of our own, which must be returned. The control stays
              // alive through the shared pointer NativeOf copied.
              if (object) object->Release();
              if (!control) throw StandardError(vberr::TypeMismatch);
              SetObject(r, DispatchOfCommandBarEvents(e.CommandBarEvents(control)));
          },
          {}}},
        events);
}

}  // namespace

// Used by Add here and by the click event, which passes the control to the sink. Each call makes a
// new wrapper, but NativeOf finds the same control behind all of them.
IDispatch* DispatchOfControl(std::shared_ptr<vbide::CommandBarControl> control) {
    vbide::CommandBarControl& c = *control;
    return MakeHostObject(
        {
            {u"Caption", {}, [&c](const CallArgs& a) { c.SetCaption(a.Text(0)); }},
            {u"Delete", [&c](const CallArgs&, Variant&) { c.Delete(); }, {}},
        },
        control);
}

IDispatch* DispatchOfVbe(std::shared_ptr<vbide::VBE> vbe, HWND mainWindow) {
    vbide::VBE& v = *vbe;
    // Ids follow this order: ActiveVBProject is 1, Events is 4, and MainWindow, when present, is
    // 5.
    std::vector<HostMember> members{
            {u"ActiveVBProject", [&v](const CallArgs&, Variant& r) { SetObject(r, DispatchOfProject(v.ActiveVBProject())); }, {}},
            {u"SelectedVBComponent",
             [&v](const CallArgs&, Variant& r) { SetObject(r, DispatchOfComponent(v.SelectedVBComponent())); },
             {}},
            {u"CommandBars", [&v](const CallArgs&, Variant& r) { SetObject(r, DispatchOfBars(v.CommandBars())); }, {}},
            {u"Events", [&v](const CallArgs&, Variant& r) { SetObject(r, DispatchOfEvents(v.Events())); }, {}},
    };
    if (mainWindow) {
        // A VB Long has 32 bits. Window handles carry no more than that even in a 64-bit process,
        // so the cut loses nothing.
        const auto handle = static_cast<std::int32_t>(reinterpret_cast<LONG_PTR>(mainWindow));
        members.push_back({u"MainWindow",
                           [handle](const CallArgs&, Variant& r) {
                               // The window object has no vbide object behind it. It needs only
                               // the handle, captured by value, so it may outlive the root.
                               SetObject(r, MakeHostObject({{u"hWnd", [handle](const CallArgs&, Variant& value) {
                                                                 value = Variant::Long(handle);
                                                             }, {}}},
                                                           nullptr));
                           },
                           {}});
    }
    return MakeHostObject(std::move(members), vbe);
}

// With an empty table every member name is unknown and every Invoke answers DISP_E_MEMBERNOTFOUND.
IDispatch* DispatchOfAddIn() { return MakeHostObject({}, nullptr); }

}  // namespace tavrolin::comhost
