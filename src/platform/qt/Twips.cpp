#include "platform/qt/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace tavrolin::qt {

QRect TwipScale::Rect(const forms::TwipRect& rect) const {
    return {X(rect.Left), Y(rect.Top), X(rect.Width), Y(rect.Height)};
}

QSize TwipScale::Size(std::int32_t width, std::int32_t height) const { return {X(width), Y(height)}; }

TwipScale ScreenTwipScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

}  // namespace tavrolin::qt
