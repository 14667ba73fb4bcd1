#pragma once

#include <QPlainTextDocumentLayout>

namespace tavrolin::workbench {

// The plain-text layout of a code editor whose lines never wrap, with a horizontal extent that
// only grows while the text is shown: the widest line seen so far. An edit lays out only the
// blocks it touched, so shortening the widest line costs no more than any other edit (the base
// layout looks at every block then for the new widest).
class CodeLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit CodeLayout(QTextDocument* document);

    QSizeF documentSize() const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Lays the block out again in lines of `lineWidth`; false if its count of lines changed (they
    // never wrap, so its height changes only with that).
    bool LayOut(const QTextBlock& block, qreal lineWidth);

    qreal widest_ = 0;
    int blocks_ = 1;  // the document's block count after the last change
};

}  // namespace tavrolin::workbench
