#pragma once

class QTextDocument;

namespace tavrolin::workbench {

// Shows only lines first..last (from 1) of the document, or every line when `first` is 0. Only
// the runs of lines whose visibility changes are laid out again.
void ShowOnlyLines(QTextDocument& document, int first, int last);

}  // namespace tavrolin::workbench
