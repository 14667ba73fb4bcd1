#pragma once

#include <thread>

namespace tavrolin::workbench {

// What the first paint needs and no window holds, loaded on a thread of its own while the window
// is made: the font database (fontconfig's configuration and font list). It is process-wide and
// thread-safe in Qt; what the window asks of it meanwhile waits for the load rather than doing it
// twice, so the window makes first what takes no font (the menus, whose icons the style reads
// through the image plugins). Made after the QApplication and gone before it (the destructor
// joins).
class FirstPaintWarmUp {
public:
    FirstPaintWarmUp();
    ~FirstPaintWarmUp();
    FirstPaintWarmUp(const FirstPaintWarmUp&) = delete;
    FirstPaintWarmUp& operator=(const FirstPaintWarmUp&) = delete;

private:
    std::thread thread_;
};

}  // namespace tavrolin::workbench
