#pragma once

#include <QWidget>

namespace tavrolin::workbench {

// The bar above a code window's vertical scroll bar: dragged down, it splits the window where
// it is let go; double-clicked, it splits it in half.
class SplitBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitBar(QWidget* parent = nullptr);
    QSize sizeHint() const override;

signals:
    // Let go at that height (global coordinates).
    void Dropped(int globalY);
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
};

}  // namespace tavrolin::workbench
