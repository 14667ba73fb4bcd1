#include "platform/workbench/ProcedureView.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tavrolin::workbench {

void ShowOnlyLines(QTextDocument& document, int first, int last) {
    int runStart = -1;  // the position where the run of changed lines began
    int runEnd = 0;
    const auto flush = [&] {
        if (runStart >= 0) document.markContentsDirty(runStart, runEnd - runStart);
        runStart = -1;
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int line = block.blockNumber() + 1;
        const bool visible = first == 0 || (line >= first && line <= last);
        if (block.isVisible() == visible) {
            flush();
            continue;
        }
        block.setVisible(visible);
        if (runStart < 0) runStart = block.position();
        runEnd = block.position() + block.length();
    }
    flush();
}

}  // namespace tavrolin::workbench
