#pragma once

#include <QStringList>

namespace tavrolin::workbench {

// The edits of a block of code lines, as the Edit menu and Tab/Shift+Tab make them.

// The indent Tab adds and Shift+Tab takes away.
constexpr int kIndentWidth = 4;

// Each line not blank moved right by one indent.
QStringList IndentLines(const QStringList& lines);
// Each line moved left by one indent, or by the spaces it starts with when fewer; a leading tab
// counts as one indent.
QStringList OutdentLines(const QStringList& lines);
// Each line made a comment with an apostrophe in column 1.
QStringList CommentLines(const QStringList& lines);
// The first apostrophe taken from each line whose text (after its indent) starts with one.
QStringList UncommentLines(const QStringList& lines);

}  // namespace tavrolin::workbench
