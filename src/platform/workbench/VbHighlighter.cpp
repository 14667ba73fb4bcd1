#include "platform/workbench/VbHighlighter.h"

#include "vbtext/Tokens.h"

#include <QColor>
#include <QTextCharFormat>

namespace tavrolin::workbench {

namespace {

QTextCharFormat Colour(const QColor& colour) {
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

}  // namespace

VbHighlighter::VbHighlighter(QTextDocument* document, const CodeColours& colours) : QSyntaxHighlighter(document) {
    TakeColours(colours);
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

void VbHighlighter::highlightBlock(const QString& text) {
    const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    vbtext::ForEachToken(line, [this](const vbtext::Token& token) {
        const QTextCharFormat* format = token.kind == vbtext::TokenKind::Keyword   ? &keyword_
                                        : token.kind == vbtext::TokenKind::Comment ? &comment_
                                        : token.kind == vbtext::TokenKind::String  ? &string_
                                        : token.kind == vbtext::TokenKind::Name && identifiers_ ? &identifier_
                                                                                   : nullptr;
        if (format) setFormat(static_cast<int>(token.offset), static_cast<int>(token.length), *format);
    });
}

}  // namespace tavrolin::workbench
