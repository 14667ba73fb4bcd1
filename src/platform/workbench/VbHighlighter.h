#pragma once

#include "platform/workbench/CodeColours.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace tavrolin::workbench {

// VB syntax colours: keywords, comments (' and Rem), string literals and, when chosen, the
// other names, line by line, as the tokens of vbtext give them.
class VbHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit VbHighlighter(QTextDocument* document, const CodeColours& colours = LightColours());

    // Colours the text again in these colours.
    void SetColours(const CodeColours& colours);

protected:
    void highlightBlock(const QString& text) override;

private:
    void TakeColours(const CodeColours& colours);

    QTextCharFormat keyword_;
    QTextCharFormat comment_;
    QTextCharFormat string_;
    QTextCharFormat identifier_;
    bool identifiers_ = false;  // names have a colour of their own
};

}  // namespace tavrolin::workbench
