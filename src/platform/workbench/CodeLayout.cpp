#include "platform/workbench/CodeLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tavrolin::workbench {

namespace {

// The edits laid out at once; larger ones are left to the base layout, block by block as shown.
constexpr int kEagerBlocks = 64;

// The line width the base layout gave the block, or 0 if it has no layout now.
qreal LineWidthOf(const QTextBlock& block) {
    const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    return layout != nullptr && layout->lineCount() > 0 ? layout->lineAt(0).width() : 0;
}

// The width of the lines around blocks first..last (every block has the same; an edit has
// already dropped the layout of the blocks it touched), or 0 if none around is laid out.
qreal LineWidthAround(const QTextBlock& first, const QTextBlock& last) {
    const qreal before = LineWidthOf(first.previous());
    return before > 0 ? before : LineWidthOf(last.next());
}

}  // namespace

CodeLayout::CodeLayout(QTextDocument* document) : QPlainTextDocumentLayout(document), blocks_(document->blockCount()) {}

QSizeF CodeLayout::documentSize() const {
    QSizeF size = QPlainTextDocumentLayout::documentSize();
    size.setWidth(std::max(size.width(), widest_));
    return size;
}

bool CodeLayout::LayOut(const QTextBlock& block, qreal lineWidth) {
    const QTextDocument& doc = *document();
    const qreal margin = doc.documentMargin();
    QTextLayout& layout = *block.layout();
    // The edit has dropped the block's layout but not the line count it was given.
    const int oldLines = block.lineCount();
    layout.setTextOption(doc.defaultTextOption());
    layout.beginLayout();
    qreal height = 0;
    qreal width = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0) height += std::ceil(line.leading());
        width = std::max(width, line.naturalTextWidth() + 2 * margin);
    }
    layout.endLayout();
    const_cast<QTextBlock&>(block).setLineCount(block.isVisible() ? layout.lineCount() : 0);
    widest_ = std::max(widest_, width);
    return block.lineCount() == oldLines;
}

void CodeLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    QTextDocument& doc = *document();
    const int blocks = doc.blockCount();
    const QTextBlock first = doc.findBlock(from);
    const QTextBlock last = doc.findBlock(from + std::max(charsAdded, 1) - 1);
    const qreal lineWidth = LineWidthAround(first, last);
    const qreal before = documentSize().width();
    if (from == 0 && charsAdded >= doc.characterCount() - 1) widest_ = 0;  // a new text

    // One block changed in place: only it is laid out again.
    if (first == last && blocks == blocks_ && lineWidth > 0) {
        const int lines = doc.lineCount();
        const bool sameHeight = LayOut(first, lineWidth);
        if (sameHeight) emit updateBlock(first);
        else emit update(QRectF(0., -doc.documentMargin(), 1000000000., 1000000000.));
        if (doc.lineCount() != lines || documentSize().width() != before) emit documentSizeChanged(documentSize());
        return;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    blocks_ = blocks;
    // Lines split or joined: the touched blocks laid out now, so that the base layout, finding
    // them laid out, never looks again for the widest.
    if (lineWidth <= 0) return;
    const int lines = doc.lineCount();
    const QTextBlock end = last.next();
    int count = 0;
    for (QTextBlock block = first; block.isValid() && block != end && count < kEagerBlocks; block = block.next(), ++count)
        if (block.layout()->lineCount() == 0) LayOut(block, lineWidth);
    if (doc.lineCount() != lines || documentSize().width() != before) emit documentSizeChanged(documentSize());
}

}  // namespace tavrolin::workbench
