#include "platform/workbench/CodeEditor.h"

#include "platform/workbench/CodeLayout.h"

#include <QFontDatabase>
#include <QMimeData>
#include <QPainter>
#include <QtMath>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace tavrolin::workbench {

namespace {

class Gutter : public QWidget {
public:
    explicit Gutter(CodeEditor* editor) : QWidget(editor), editor_(editor) { setObjectName(QStringLiteral("Gutter")); }
    QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

private:
    CodeEditor* editor_;
};

}  // namespace

CodeEditor::CodeEditor(QWidget* parent, QTextDocument* shared)
    : QPlainTextEdit(parent), gutter_(new Gutter(this)), colours_(ColoursFor(palette())) {
    QTextDocument* text = shared;
    if (!text) {
        text = new QTextDocument(this);
        text->setDocumentLayout(new CodeLayout(text));
    }
    setDocument(text);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Always there, so that what sits beside them (the view buttons, the split bar) stays put.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] {
        UpdateGutterWidth();
        gutter_->update();
    });
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::UpdateGutter);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::HighlightCurrentLine);
    UpdateGutterWidth();
    HighlightCurrentLine();
}

int CodeEditor::GutterWidth() const {
    int digits = 1;
    for (int count = std::max(1, blockCount()); count >= 10; count /= 10) ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void CodeEditor::SetSettings(const EditorSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!settings.fontName.isEmpty()) font.setFamily(settings.fontName);
    if (settings.fontSize > 0) font.setPointSize(settings.fontSize);
    setFont(font);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
    // The text and selection colours are the palette's; a style sheet sets them over it.
    QString sheet;
    if (const auto& text = settings.Colour(TextKind::Normal)) sheet += QStringLiteral("color: #%1;").arg(ColourText(*text));
    if (const auto& selection = settings.Colour(TextKind::Selection))
        sheet += QStringLiteral("selection-background-color: #%1;").arg(ColourText(*selection));
    setStyleSheet(sheet.isEmpty() ? QString() : QStringLiteral("QPlainTextEdit { %1 }").arg(sheet));
    colours_ = WithSettings(ColoursFor(palette()), settings_);
    UpdateGutterWidth();
    const QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
    viewport()->update();
    gutter_->update();
    emit ColoursChanged();
}

void CodeEditor::UpdateGutterWidth() { setViewportMargins(GutterWidth(), 0, 0, 0); }

void CodeEditor::UpdateGutter(const QRect& rect, int dy) {
    // An edit within lines (typing, the caret's blink) leaves their numbers; lines added or
    // taken away lay out the whole text again (see also blockCountChanged).
    if (dy != 0) gutter_->scroll(0, dy);
    else if (rect.contains(viewport()->rect())) gutter_->update();
}

void CodeEditor::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() != QEvent::PaletteChange && event->type() != QEvent::ApplicationPaletteChange) return;
    colours_ = WithSettings(ColoursFor(palette()), settings_);
    viewport()->update();
    gutter_->update();
    emit ColoursChanged();
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void CodeEditor::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    insertPlainText(text);
}

QRect CodeEditor::LineRect(const QTextBlock& block) const {
    if (!block.isValid() || !block.isVisible()) return {};
    const QRectF bounds = blockBoundingGeometry(block).translated(contentOffset());
    return QRect(0, qFloor(bounds.top()), viewport()->width(), qCeil(bounds.height()));
}

void CodeEditor::HighlightCurrentLine() {
    // Painted under the text (see paintEvent): only the lines left and reached are painted again.
    const int line = textCursor().blockNumber();
    if (line == currentLine_) return;
    viewport()->update(LineRect(document()->findBlockByNumber(currentLine_)));
    currentLine_ = line;
    viewport()->update(LineRect(textCursor().block()));
}

void CodeEditor::SetBookmarks(std::set<std::int32_t> lines) {
    if (lines == bookmarks_) return;
    bookmarks_ = std::move(lines);
    gutter_->update();
}

void CodeEditor::SetSeparators(std::vector<std::int32_t> lines) {
    if (lines == separators_) return;
    separators_ = std::move(lines);
    viewport()->update();
}

void CodeEditor::paintEvent(QPaintEvent* event) {
    // Under the text, with one painter: the caret's line, and the separators of the lines from the
    // first shown on (drawn only where painted). Both are found in one walk down from the first
    // line shown, adding up the heights of the lines as the editor places them, as far as the
    // painted area reaches.
    const QRect area = event->rect();
    const int caret = textCursor().block().blockNumber() + 1;  // from 1, as the separators
    QRect current;
    std::vector<int> tops;
    const qreal offset = contentOffset().y();
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber() + 1;
    qreal below = 0;  // the block's top below the first shown
    auto line = std::lower_bound(separators_.begin(), separators_.end(), number);
    while (block.isValid() && (line != separators_.end() || number <= caret)) {
        const int top = qRound(below + offset);
        if (top > area.bottom()) break;
        if (line != separators_.end() && number == *line) {
            if (block.isVisible() && top >= area.top()) tops.push_back(top);
            ++line;
            continue;
        }
        const qreal height = blockBoundingRect(block).height();
        if (number == caret && block.isVisible())
            current = QRect(0, qFloor(below + offset), viewport()->width(), qCeil(height)).intersected(area);
        below += height;
        block = block.next();
        ++number;
    }
    if (!current.isEmpty() || !tops.empty()) {
        QPainter painter(viewport());
        if (!current.isEmpty()) painter.fillRect(current, colours_.currentLine);
        // One pixel high across the painted area: the line a cosmetic pen would draw.
        for (const int top : tops) painter.fillRect(QRect(area.left(), top, area.width(), 1), colours_.marginText);
    }
    QPlainTextEdit::paintEvent(event);
}

void CodeEditor::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), colours_.margin);
    painter.setPen(colours_.marginText);
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int height = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top() && bookmarks_.count(block.blockNumber() + 1)) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(colours_.bookmark);
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(QRectF(1, top + 1, gutter_->width() - 3, height - 2), 3, 3);
            painter.setPen(colours_.background);
        } else {
            painter.setPen(colours_.marginText);
        }
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, gutter_->width() - 4, height, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
    }
}

}  // namespace tavrolin::workbench
