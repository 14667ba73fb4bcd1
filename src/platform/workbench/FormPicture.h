#pragma once

#include "platform/forms/FormDesign.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tavrolin::workbench {

// A form or user control as the Begin blocks of its file's header describe it: the outermost
// block is the form, every block inside it a control, in file order.
struct PictureControl {
    QString type;     // as the file names it: "VB.CommandButton"
    QString name;
    int index = -1;   // a member of a control array when >= 0
    QString caption;  // the Caption, or the Text of a text box or combo box ("" from a .frx)
    forms::TwipRect rect;  // relative to the form's client area
    int container = -1;    // the control whose block holds it, or -1 for the form
};

struct FormPicture {
    QString type;  // "VB.Form", "VB.UserControl", …
    QString name;
    QString caption;
    std::int32_t clientWidth = 0;  // twips
    std::int32_t clientHeight = 0;
    std::vector<PictureControl> controls;
};

// Reads the header's lines (one property a line; BeginProperty blocks skipped).
FormPicture ReadFormPicture(const QStringList& header);

}  // namespace tavrolin::workbench
