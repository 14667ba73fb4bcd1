#include "platform/workbench/SplitBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace tavrolin::workbench {

SplitBar::SplitBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SplitBar"));
    setAccessibleName(QStringLiteral("Split"));
    setToolTip(QStringLiteral("Drag down to split the window"));
    setCursor(Qt::SplitVCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize SplitBar::sizeHint() const { return {style()->pixelMetric(QStyle::PM_ScrollBarExtent), 6}; }

void SplitBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}

void SplitBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = true;
    event->accept();
}

void SplitBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    // Let go on the bar itself: no split.
    if (!rect().contains(event->position().toPoint())) emit Dropped(qRound(event->globalPosition().y()));
}

void SplitBar::mouseDoubleClickEvent(QMouseEvent* event) {
    dragging_ = false;
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace tavrolin::workbench
