#include "platform/workbench/FirstPaintWarmUp.h"

#include <QFontDatabase>
#include <QImageReader>

#include <system_error>

namespace tavrolin::workbench {

FirstPaintWarmUp::FirstPaintWarmUp() {
    try {
        thread_ = std::thread([] {
            QFontDatabase::families();
            QImageReader::supportedImageFormats();
        });
    } catch (const std::system_error&) {  // no thread to be had: the window loads them itself
    }
}

FirstPaintWarmUp::~FirstPaintWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace tavrolin::workbench
