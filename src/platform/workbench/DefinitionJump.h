#pragma once

#include "platform/workbench/DefinitionIndex.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace tavrolin::workbench {

class WorkbenchWindow;

// Shift+F2 goes to the definition of the name under the caret anywhere in the project (a list to
// choose from when there are several); Ctrl+Shift+F2 goes back along the positions left so.
class DefinitionJump : public QObject {
    Q_OBJECT
public:
    explicit DefinitionJump(WorkbenchWindow& window);

    void GoToDefinition();
    void GoBack();
    bool CanGoBack() const { return !back_.empty(); }
    DefinitionIndex& Index() { return index_; }
    // How the declaration a name used at that line of `from` refers to spells it.
    std::optional<std::u16string> DeclaredName(const vbhost::FileComponent& from, std::int32_t line,
                                               std::u16string_view name);

private:
    struct Position {
        std::weak_ptr<vbhost::FileComponent> component;
        std::int32_t line = 0;
        std::int32_t column = 0;
    };
    // The one of several the user picks; none when the list is closed.
    std::optional<std::size_t> Choose(const std::vector<Definition>& definitions);
    bool Show(const std::shared_ptr<vbhost::FileComponent>& component, std::int32_t line, std::int32_t column);

    WorkbenchWindow& window_;
    DefinitionIndex index_;
    std::vector<Position> back_;
};

}  // namespace tavrolin::workbench
