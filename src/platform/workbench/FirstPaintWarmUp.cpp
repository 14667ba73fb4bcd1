#include "platform/workbench/FirstPaintWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#include <system_error>

namespace tavrolin::workbench {

FirstPaintWarmUp::FirstPaintWarmUp() {
    try {
        thread_ = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {  // no thread to be had: the window loads it itself
    }
}

FirstPaintWarmUp::~FirstPaintWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace tavrolin::workbench
