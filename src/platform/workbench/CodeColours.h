#pragma once

#include <QColor>

class QPalette;

namespace tavrolin::workbench {

// The colours of a code window, taken from the palette: its text and background, and a light or a
// dark set for keywords, comments and strings (dark when the palette's window colour is), so that
// each stays readable on the palette's background.
struct CodeColours {
    QColor text;
    QColor background;
    QColor keyword;
    QColor comment;
    QColor string;
    QColor identifier;   // a name that is no keyword: the text's colour unless chosen
    QColor selection;    // behind selected text
    QColor currentLine;  // behind the caret's line: near the background, never near the text
    QColor margin;       // the line-number gutter
    QColor marginText;
    QColor bookmark;     // a bookmark's mark in the gutter
};

bool IsDark(const QPalette& palette);
CodeColours ColoursFor(const QPalette& palette);
// The light set over white, as the highlighter colours without a palette.
CodeColours LightColours();

}  // namespace tavrolin::workbench
