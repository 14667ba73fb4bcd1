#include "platform/workbench/VbHighlighter.h"

#include "platform/workbench/VbKeywords.h"

#include <QColor>
#include <QSet>
#include <QTextCharFormat>

namespace tavrolin::workbench {

namespace {

const QSet<QString>& Keywords() {
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const std::u16string_view word : VbKeywords())
            set.insert(QString::fromUtf16(word.data(), static_cast<qsizetype>(word.size())).toLower());
        return set;
    }();
    return words;
}

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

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
    const QTextCharFormat& keyword = keyword_;
    const QTextCharFormat& comment = comment_;
    const QTextCharFormat& string = string_;
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = text[i];
        if (c == u'\'') {
            setFormat(static_cast<int>(i), static_cast<int>(length - i), comment);
            return;
        }
        if (c == u'"') {
            qsizetype end = i + 1;
            while (end < length) {
                if (text[end] == u'"' && !(end + 1 < length && text[end + 1] == u'"')) break;
                end += text[end] == u'"' ? 2 : 1;
            }
            end = std::min(end + 1, length);
            setFormat(static_cast<int>(i), static_cast<int>(end - i), string);
            i = end;
            continue;
        }
        if (c.isLetter()) {
            qsizetype end = i;
            while (end < length && IsNameChar(text[end])) ++end;
            const bool member = i > 0 && text[i - 1] == u'.';
            // No keyword is longer than ten letters; the buffer is reused, so a line costs no
            // allocation per word.
            if (!member && end - i <= 10) {
                word_.resize(end - i);
                for (qsizetype k = 0; k < end - i; ++k) word_[k] = text[i + k].toLower();
                if (word_ == QLatin1String("rem")) {
                    setFormat(static_cast<int>(i), static_cast<int>(length - i), comment);
                    return;
                }
                if (Keywords().contains(word_)) setFormat(static_cast<int>(i), static_cast<int>(end - i), keyword);
                else if (identifiers_) setFormat(static_cast<int>(i), static_cast<int>(end - i), identifier_);
            } else if (identifiers_) {
                setFormat(static_cast<int>(i), static_cast<int>(end - i), identifier_);
            }
            i = end;
            continue;
        }
        ++i;
    }
}

}  // namespace tavrolin::workbench
