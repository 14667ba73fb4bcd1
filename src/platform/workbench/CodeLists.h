#pragma once

#include "platform/vbhost/FileCodeModule.h"
#include "vbide/VBIDE.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tavrolin::workbench {

// The two lists above a code window: the module's objects, and the procedures of the one chosen.

// An object whose events a module handles: the module's own ("Form", "Class", ...) or a control
// of a form's Begin blocks; a control array is one object whose events take an Index first.
struct CodeObject {
    QString name;  // as procedures name it: "Form", "cmdOK"
    QString type;  // the class that gives its events (see EventsOf)
    bool array = false;
};

// The lines of the module's file header (VERSION, the Begin blocks, …), decoded.
QStringList HeaderLinesOf(const vbhost::FileCodeModule& module);

// The controls of a form or user control, from the Begin blocks of its file's header (one line
// each): every block inside the outermost, in file order, a control array once.
std::vector<CodeObject> ControlsOf(const QStringList& header);
// The module's own object and then its controls sorted by name; nothing for a standard module.
std::vector<CodeObject> ObjectsOf(vbide::vbext_ComponentType type, const QStringList& header);

// One entry of the Procedure list.
struct CodeListItem {
    QString text;                // "Click", "Title [Property Get]", "(Declarations)"
    std::int32_t headingLine = 0;  // the procedure's heading; 0 for an event without a procedure
    bool bold = false;             // an event that has its procedure
    QString heading;               // for an event without a procedure: the heading that creates it
};

// The object index (into `objects`) a procedure of that name belongs to, or -1 for (General):
// "cmdOK_Click" belongs to cmdOK.
int ObjectOfProcedure(const std::u16string& name, const std::vector<CodeObject>& objects);
// For (General) (`object` -1): "(Declarations)" and every procedure belonging to no object; for
// an object: its events sorted by name, each with its procedure if it has one, and then its
// other procedures.
std::vector<CodeListItem> ProcedureItems(int object, const std::vector<CodeObject>& objects,
                                         const std::vector<vbhost::ProcedureEntry>& procedures);

}  // namespace tavrolin::workbench
