#include "platform/qt/Twips.h"

#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace tavrolin::qt {
namespace {

int Scale(std::int32_t twips, double dpi) { return forms::TwipsToPixels(twips, dpi); }

}  // namespace

int TwipScale::X(std::int32_t twips) const { return Scale(twips, DpiX); }

int TwipScale::Y(std::int32_t twips) const { return Scale(twips, DpiY); }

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
