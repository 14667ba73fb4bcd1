#include "platform/workbench/CodeColours.h"

#include <QPalette>

namespace tavrolin::workbench {

namespace {

// `a` moved towards `b` by `amount` (0..1).
QColor Mix(const QColor& a, const QColor& b, double amount) {
    const auto channel = [amount](int x, int y) { return static_cast<int>(x + (y - x) * amount + 0.5); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

CodeColours Syntax(bool dark, const QColor& text, const QColor& background, const QColor& highlight) {
    CodeColours colours;
    colours.text = text;
    colours.background = background;
    if (dark) {
        colours.keyword = QColor(110, 170, 255);
        colours.comment = QColor(110, 190, 110);
        colours.string = QColor(230, 160, 120);
    } else {
        colours.keyword = QColor(0, 0, 160);
        colours.comment = QColor(0, 128, 0);
        colours.string = QColor(128, 0, 0);
    }
    colours.identifier = text;
    colours.selection = highlight;
    colours.currentLine = Mix(background, highlight, dark ? 0.25 : 0.12);
    colours.margin = Mix(background, text, 0.06);
    colours.marginText = Mix(background, text, 0.5);
    colours.bookmark = dark ? QColor(70, 190, 220) : QColor(0, 150, 190);
    return colours;
}

}  // namespace

bool IsDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

CodeColours ColoursFor(const QPalette& palette) {
    return Syntax(IsDark(palette), palette.color(QPalette::Text), palette.color(QPalette::Base),
                  palette.color(QPalette::Highlight));
}

CodeColours LightColours() { return Syntax(false, Qt::black, Qt::white, QColor(48, 140, 198)); }

}  // namespace tavrolin::workbench
