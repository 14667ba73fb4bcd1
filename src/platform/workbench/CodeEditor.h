#pragma once

#include "platform/workbench/CodeColours.h"
#include "platform/workbench/EditorSettings.h"

#include <QPlainTextEdit>

#include <cstdint>
#include <set>
#include <vector>

namespace tavrolin::workbench {

// The text of a code window: fixed-pitch, lines never wrapped (see CodeLayout), the current line
// highlighted, code line numbers in a gutter on the left; its colours follow the palette (see
// CodeColours).
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    // With a document of its own, or as another view of `shared` (made by another CodeEditor).
    explicit CodeEditor(QWidget* parent = nullptr, QTextDocument* shared = nullptr);

    int GutterWidth() const;
    void PaintGutter(QPaintEvent* event);
    const CodeColours& Colours() const { return colours_; }
    // The font and colours chosen in Tools > Options, over the system's.
    void SetSettings(const EditorSettings& settings);
    // The lines (from 1) whose bookmark the gutter shows.
    void SetBookmarks(std::set<std::int32_t> lines);
    const std::set<std::int32_t>& Bookmarked() const { return bookmarks_; }
    // The lines (from 1, ascending) with a separator line drawn above them.
    void SetSeparators(std::vector<std::int32_t> lines);
    const std::vector<std::int32_t>& Separators() const { return separators_; }

signals:
    // The palette changed and with it the colours.
    void ColoursChanged();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Pasted text ends its lines as the editor does, whatever it came with.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);
    void HighlightCurrentLine();
    // Where that line is in the viewport, the viewport's width across; empty when not shown.
    QRect LineRect(const QTextBlock& block) const;

    QWidget* gutter_;
    CodeColours colours_;
    EditorSettings settings_;
    std::set<std::int32_t> bookmarks_;
    std::vector<std::int32_t> separators_;
    int currentLine_ = -1;  // the line (from 0) painted as the caret's
};

}  // namespace tavrolin::workbench
