#pragma once

#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/FindDialog.h"
#include "platform/workbench/TextSearch.h"

#include <QObject>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavrolin::workbench {

class CodeWindow;
class WorkbenchWindow;

// The lines of a module that Replace All changes: each line's number (from 1) and new text.
struct LineReplacements {
    std::vector<std::pair<std::int32_t, QString>> lines;
    int count = 0;  // the matches replaced
};
LineReplacements ReplacementsIn(vbhost::FileCodeModule& module, std::int32_t first, std::int32_t last,
                                const TextSearch& search, const QString& replacement);

// Find, Find Next and Previous, Replace and Replace All of a workbench, over the caret's
// procedure, its module or the whole project. Replace All changes each module in one undo step of
// its own, with or without a code window showing it; nothing is written until saved.
class FindReplace : public QObject {
    Q_OBJECT
public:
    explicit FindReplace(WorkbenchWindow& window);

    FindDialog* Dialog();

    void ShowFind();
    void ShowReplace();
    // From the caret on (or back), wrapping around the scope once; false when nothing matches.
    bool FindNext(bool forward = true);
    // The selection, if it is a match, replaced; then on to the next match.
    void Replace();
    // Every match in the scope replaced; how many.
    int ReplaceAll();

private:
    struct Hit {
        std::shared_ptr<vbhost::FileComponent> component;
        std::int32_t line = 0;
        LineMatch match;
    };
    QString SelectedText() const;
    std::optional<TextSearch> Search();
    // The modules of the project with code, each once, in the project's order.
    std::vector<std::shared_ptr<vbhost::FileComponent>> Modules() const;
    std::optional<Hit> Find(CodeWindow* active, const TextSearch& search, bool forward);
    void Tell(const QString& message);

    WorkbenchWindow& window_;
    FindDialog* dialog_ = nullptr;
};

}  // namespace tavrolin::workbench
