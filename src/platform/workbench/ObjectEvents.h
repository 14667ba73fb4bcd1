#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace tavrolin::workbench {

// An event of a VB6 object, with the parameters its procedure takes ("KeyAscii As Integer").
struct ObjectEvent {
    const char* name;
    const char* parameters;
};

// The events of a control class as a form file names it ("VB.CommandButton"), or of a module's
// own object ("Form", "MDIForm", "UserControl", "PropertyPage", "UserDocument", "Class"), sorted
// by name; empty for a class not in the table.
const std::vector<ObjectEvent>& EventsOf(QStringView type);
// The event a double click on an object of that class opens ("Click" for a command button,
// "Change" for a text box, "Load" for a form); empty for a class without one or not in the table.
QString DefaultEventOf(QStringView type);

}  // namespace tavrolin::workbench
