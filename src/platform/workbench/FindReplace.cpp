#include "platform/workbench/FindReplace.h"

#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/ModuleHistories.h"
#include "platform/workbench/WorkbenchWindow.h"

#include <QStatusBar>
#include <QTextBlock>

#include <algorithm>
#include <set>

namespace tavrolin::workbench {

namespace {

QString LineOf(vbhost::FileCodeModule& module, std::int32_t line) {
    return QString::fromStdU16String(module.Lines(line));
}

// The caret's line and the columns (from 0) of its selection, or its place twice.
struct Caret {
    std::int32_t line = 1;
    qsizetype start = 0;
    qsizetype end = 0;
};

Caret CaretOf(const CodeWindow& window) {
    const QTextCursor cursor = window.Editor()->textCursor();
    const QTextBlock block = window.Editor()->document()->findBlock(cursor.selectionStart());
    const qsizetype start = cursor.selectionStart() - block.position();
    const qsizetype end = std::min<qsizetype>(cursor.selectionEnd() - block.position(), block.length() - 1);
    return {block.blockNumber() + 1, start, end};
}

}  // namespace

LineReplacements ReplacementsIn(vbhost::FileCodeModule& module, std::int32_t first, std::int32_t last,
                                const TextSearch& search, const QString& replacement) {
    LineReplacements found;
    for (std::int32_t line = first; line <= last; ++line)
        if (auto text = search.ReplaceAll(LineOf(module, line), replacement, &found.count))
            found.lines.emplace_back(line, std::move(*text));
    return found;
}

FindReplace::FindReplace(WorkbenchWindow& window)
    : QObject(&window), window_(window) {}

// Made when first asked for, so that a workbench starts without it.
FindDialog* FindReplace::Dialog() {
    if (dialog_) return dialog_;
    dialog_ = new FindDialog(&window_);
    connect(dialog_, &FindDialog::FindNextClicked, this, [this] { FindNext(true); });
    connect(dialog_, &FindDialog::ReplaceClicked, this, &FindReplace::Replace);
    connect(dialog_, &FindDialog::ReplaceAllClicked, this, &FindReplace::ReplaceAll);
    return dialog_;
}

// The selection within one line, to be found; none over several.
QString FindReplace::SelectedText() const {
    const CodeWindow* active = window_.ActiveCodeWindow();
    const QString text = active ? active->Editor()->textCursor().selectedText() : QString();
    return text.contains(QChar::ParagraphSeparator) ? QString() : text;
}

void FindReplace::ShowFind() { Dialog()->ShowFind(SelectedText()); }

void FindReplace::ShowReplace() { Dialog()->ShowReplace(SelectedText()); }

void FindReplace::Tell(const QString& message) { window_.statusBar()->showMessage(message, 5000); }

std::optional<TextSearch> FindReplace::Search() {
    const SearchOptions options = Dialog()->Options();
    auto search = TextSearch::Make(options);
    if (!search && !options.text.isEmpty()) Tell(QStringLiteral("Invalid pattern string."));
    return search;
}

std::vector<std::shared_ptr<vbhost::FileComponent>> FindReplace::Modules() const {
    std::vector<std::shared_ptr<vbhost::FileComponent>> modules;
    if (!window_.Host().Project()) return modules;
    std::set<const vbhost::FileComponent*> seen;
    for (const auto& component : window_.Host().Project()->Components())
        if (seen.insert(component.get()).second && component->Module()) modules.push_back(component);
    return modules;
}

std::optional<FindReplace::Hit> FindReplace::Find(CodeWindow* active, const TextSearch& search, bool forward) {
    const SearchScope scope = Dialog()->Scope();
    std::vector<std::shared_ptr<vbhost::FileComponent>> modules = Modules();
    if (!active) {
        // Nothing open: the project from its first module on.
        if (scope != SearchScope::Project || modules.empty()) return std::nullopt;
        if (!forward) std::reverse(modules.begin(), modules.end());
        for (const auto& component : modules) {
            vbhost::FileCodeModule& module = *component->Module();
            const std::int32_t count = module.CountOfLines();
            for (std::int32_t k = 0; k < count; ++k) {
                const std::int32_t line = forward ? k + 1 : count - k;
                const QString text = LineOf(module, line);
                if (auto match = forward ? search.Next(text, 0) : search.Previous(text, text.size()))
                    return Hit{component, line, *match};
            }
        }
        return std::nullopt;
    }
    const auto& current = active->Component();
    vbhost::FileCodeModule& module = *current->Module();
    const Caret caret = CaretOf(*active);
    std::int32_t first = 1, last = module.CountOfLines();
    if (scope == SearchScope::Procedure) std::tie(first, last) = active->ProcedureLines();
    // Lines `from` on (back) in one module; the caret's line from its column.
    const auto scan = [&](const std::shared_ptr<vbhost::FileComponent>& component, std::int32_t low,
                          std::int32_t high, bool atCaret) -> std::optional<Hit> {
        vbhost::FileCodeModule& code = *component->Module();
        for (std::int32_t k = 0; k <= high - low; ++k) {
            const std::int32_t line = forward ? low + k : high - k;
            const QString text = LineOf(code, line);
            const bool caretLine = atCaret && k == 0;
            const auto match = forward ? search.Next(text, caretLine ? caret.end : 0)
                                       : search.Previous(text, caretLine ? caret.start : text.size());
            if (match) return Hit{component, line, *match};
        }
        return std::nullopt;
    };
    const std::int32_t line = std::clamp(caret.line, first, std::max(first, last));
    if (auto hit = forward ? scan(current, line, last, true) : scan(current, first, line, true)) return hit;
    if (scope == SearchScope::Project) {
        const auto at = std::find(modules.begin(), modules.end(), current);
        const std::size_t count = modules.size();
        const std::size_t index = at == modules.end() ? 0 : static_cast<std::size_t>(at - modules.begin());
        for (std::size_t k = 1; k < count; ++k) {
            const auto& other = modules[(forward ? index + k : index + count - k) % count];
            if (auto hit = scan(other, 1, other->Module()->CountOfLines(), false)) return hit;
        }
    }
    // Round again to the caret.
    return forward ? scan(current, first, line, false) : scan(current, line, last, false);
}

bool FindReplace::FindNext(bool forward) {
    const std::optional<TextSearch> search = Search();
    if (!search) return false;
    const std::optional<Hit> hit = Find(window_.ActiveCodeWindow(), *search, forward);
    if (!hit) {
        Tell(QStringLiteral("Search text not found."));
        return false;
    }
    CodeWindow* window = window_.OpenCodeWindow(hit->component);
    if (!window) return false;
    window->SelectText(hit->line, hit->match.start, hit->match.length);
    return true;
}

void FindReplace::Replace() {
    const std::optional<TextSearch> search = Search();
    CodeWindow* active = window_.ActiveCodeWindow();
    if (!search) return;
    if (active) {
        const Caret caret = CaretOf(*active);
        const QString text = LineOf(*active->Component()->Module(), caret.line);
        const auto match = search->MatchAt(text, caret.start);
        if (match && match->length == caret.end - caret.start) active->ReplaceSelection(Dialog()->Replacement());
    }
    FindNext(true);
}

int FindReplace::ReplaceAll() {
    const std::optional<TextSearch> search = Search();
    if (!search) return 0;
    CodeWindow* active = window_.ActiveCodeWindow();
    const SearchScope scope = Dialog()->Scope();
    std::vector<std::shared_ptr<vbhost::FileComponent>> modules;
    if (scope == SearchScope::Project) modules = Modules();
    else if (active) modules.push_back(active->Component());
    bool unshown = false;  // a module changed that no window shows
    int count = 0;
    for (const auto& component : modules) {
        vbhost::FileCodeModule& module = *component->Module();
        std::int32_t first = 1, last = module.CountOfLines();
        if (scope == SearchScope::Procedure) std::tie(first, last) = active->ProcedureLines();
        const LineReplacements found = ReplacementsIn(module, first, last, *search, Dialog()->Replacement());
        if (found.lines.empty()) continue;
        // One undo step of the module's, through its code window when one shows it.
        if (CodeWindow* window = window_.CodeWindowOf(*component)) {
            window->ReplaceLines(found.lines);
        } else {
            window_.Histories()->Edit(*component, [&](vbhost::FileCodeModule& code) {
                for (const auto& [line, text] : found.lines) code.ReplaceLine(line, text.toStdU16String());
            });
            unshown = true;
        }
        count += found.count;
    }
    if (unshown) window_.ShowModuleStates();
    Tell(count == 0 ? QStringLiteral("Search text not found.")
                    : QStringLiteral("%1 replacement(s) made.").arg(count));
    return count;
}

}  // namespace tavrolin::workbench
