#include "platform/workbench/VbHighlighter.h"

#include "vbtext/Tokens.h"

#include <QColor>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <string_view>

namespace tavrolin::workbench {

namespace {

QTextCharFormat Colour(const QColor& colour) {
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

}  // namespace

VbHighlighter::VbHighlighter(QTextDocument* document, const CodeColours& colours)
    : QObject(document), document_(document) {
    TakeColours(colours);
    connect(document_, &QTextDocument::contentsChange, this, &VbHighlighter::ColourChange);
    // Colours the text the document has, unless a change has come to colour before.
    QTimer::singleShot(0, this, [this] {
        if (pending_) rehighlight();
    });
}

void VbHighlighter::TakeColours(const CodeColours& colours) {
    keyword_ = Colour(colours.keyword);
    comment_ = Colour(colours.comment);
    string_ = Colour(colours.string);
    identifier_ = Colour(colours.identifier);
    identifiers_ = colours.identifier != colours.text;
}

void VbHighlighter::SetColours(const CodeColours& colours) {
    if (Colour(colours.keyword) == keyword_ && Colour(colours.comment) == comment_ && Colour(colours.string) == string_ &&
        Colour(colours.identifier) == identifier_ && identifiers_ == (colours.identifier != colours.text))
        return;
    TakeColours(colours);
    rehighlight();
}

void VbHighlighter::rehighlight() {
    pending_ = false;
    const QScopedValueRollback<bool> colouring(colouring_, true);
    // One change of the layout for all the blocks, told when the edit block ends.
    QTextCursor cursor(document_);
    cursor.beginEditBlock();
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) ColourBlock(block);
    cursor.endEditBlock();
}

// The blocks from the one at `position` to the one after the change's end (that edits leave
// formats in).
void VbHighlighter::ColourChange(int position, int removed, int added) {
    if (colouring_) return;
    // A text set whole is coloured as it comes, inside its own change.
    pending_ = false;
    const QScopedValueRollback<bool> colouring(colouring_, true);
    QTextBlock block = document_->findBlock(position);
    const QTextBlock last = document_->findBlock(position + added + (removed > 0 ? 1 : 0));
    const int end = last.isValid() ? last.position() + last.length() : document_->characterCount();
    for (; block.isValid() && block.position() < end; block = block.next()) ColourBlock(block);
}

QList<QTextLayout::FormatRange> VbHighlighter::RangesOf(const QString& text) const {
    QList<QTextLayout::FormatRange> ranges;
    const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    vbtext::ForEachToken(line, [&](const vbtext::Token& token) {
        const QTextCharFormat* format = token.kind == vbtext::TokenKind::Keyword   ? &keyword_
                                        : token.kind == vbtext::TokenKind::Comment ? &comment_
                                        : token.kind == vbtext::TokenKind::String  ? &string_
                                        : token.kind == vbtext::TokenKind::Name && identifiers_ ? &identifier_
                                                                                   : nullptr;
        if (!format || token.length == 0) return;
        const int start = static_cast<int>(token.offset);
        const int length = static_cast<int>(token.length);
        // Characters next to each other in one colour make one range.
        if (!ranges.isEmpty() && ranges.last().start + ranges.last().length == start && ranges.last().format == *format)
            ranges.last().length += length;
        else
            ranges.append({start, length, *format});
    });
    return ranges;
}

void VbHighlighter::ColourBlock(const QTextBlock& block) {
    QTextLayout& layout = *block.layout();
    QList<QTextLayout::FormatRange> ranges = RangesOf(block.text());
    // Text being composed by an input method is not the block's: its own formats stay, and the
    // colours after it move past it.
    const int preeditStart = layout.preeditAreaPosition();
    const int preeditLength = static_cast<int>(layout.preeditAreaText().size());
    if (preeditLength != 0) {
        for (QTextLayout::FormatRange& range : ranges) {
            if (range.start >= preeditStart) range.start += preeditLength;
            else if (range.start + range.length >= preeditStart) range.length += preeditLength;
        }
        QList<QTextLayout::FormatRange> kept;
        for (const QTextLayout::FormatRange& range : layout.formats())
            if (range.start >= preeditStart && range.start + range.length <= preeditStart + preeditLength) kept.append(range);
        ranges = kept + ranges;
    }
    if (ranges == layout.formats()) return;
    layout.setFormats(ranges);
    document_->markContentsDirty(block.position(), block.length());
}

}  // namespace tavrolin::workbench
