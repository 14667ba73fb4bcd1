#pragma once

#include "platform/workbench/CodeColours.h"

#include <QPlainTextEdit>

#include <cstdint>
#include <set>

namespace tavrolin::workbench {

// The text of a code window: fixed-pitch, lines never wrapped (see CodeLayout), the current line
// highlighted, code line numbers in a gutter on the left; its colours follow the palette (see
// CodeColours).
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    int GutterWidth() const;
    void PaintGutter(QPaintEvent* event);
    const CodeColours& Colours() const { return colours_; }
    // The lines (from 1) whose bookmark the gutter shows.
    void SetBookmarks(std::set<std::int32_t> lines);
    const std::set<std::int32_t>& Bookmarked() const { return bookmarks_; }

signals:
    // The palette changed and with it the colours.
    void ColoursChanged();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Pasted text ends its lines as the editor does, whatever it came with.
    void insertFromMimeData(const QMimeData* source) override;

private:
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);
    void HighlightCurrentLine();

    QWidget* gutter_;
    CodeColours colours_;
    std::set<std::int32_t> bookmarks_;
};

}  // namespace tavrolin::workbench
