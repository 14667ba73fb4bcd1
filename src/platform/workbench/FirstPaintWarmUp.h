#pragma once

#include <thread>

namespace tavrolin::workbench {

// What the first paint needs and no window holds, loaded on a thread of its own while the window
// is made: the font database (fontconfig's configuration and font list) and the image format
// plugins (the style's icons are read through them). Both are process-wide and thread-safe in
// Qt; what the window asks of them meanwhile waits for the load rather than doing it twice.
// Made after the QApplication and gone before it (the destructor joins).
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
