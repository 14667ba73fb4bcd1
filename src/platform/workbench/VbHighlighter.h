#pragma once

#include <QSyntaxHighlighter>

namespace tavrolin::workbench {

// VB syntax colours: keywords, comments (' and Rem) and string literals, line by line.
class VbHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit VbHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    QString word_;
};

}  // namespace tavrolin::workbench
