#pragma once

#include "platform/workbench/CodeColours.h"

#include <QList>
#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>

class QTextBlock;
class QTextDocument;

namespace tavrolin::workbench {

// VB syntax colours: keywords, comments (' and Rem), string literals and, when chosen, the
// other names, line by line, as the tokens of vbtext give them. The colours are the format ranges
// of each block's layout, set again only for the blocks an edit touched and only where they
// differ; a text the document had before is coloured once the events of the moment are done.
class VbHighlighter : public QObject {
    Q_OBJECT
public:
    explicit VbHighlighter(QTextDocument* document, const CodeColours& colours = LightColours());

    // Colours the text again in these colours.
    void SetColours(const CodeColours& colours);
    // Colours every line of the text again.
    void rehighlight();

private:
    void TakeColours(const CodeColours& colours);
    void ColourChange(int position, int removed, int added);
    void ColourBlock(const QTextBlock& block);
    QList<QTextLayout::FormatRange> RangesOf(const QString& text) const;

    QTextDocument* document_;
    QTextCharFormat keyword_;
    QTextCharFormat comment_;
    QTextCharFormat string_;
    QTextCharFormat identifier_;
    bool identifiers_ = false;  // names have a colour of their own
    bool colouring_ = false;    // the colours being set are the change told
    bool pending_ = true;       // the text the document had is still to be coloured
};

}  // namespace tavrolin::workbench
