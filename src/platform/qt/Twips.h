#pragma once

#include "platform/forms/FormDesign.h"

#include <QRect>
#include <QSize>

namespace tavrolin::qt {

// Twips (1440 to the inch) to pixels at the given logical dots per inch.
struct TwipScale {
    double DpiX = 96.0;
    double DpiY = 96.0;

    int X(std::int32_t twips) const;
    int Y(std::int32_t twips) const;
    QRect Rect(const forms::TwipRect& rect) const;
    QSize Size(std::int32_t width, std::int32_t height) const;
};

// The scale of the primary screen's logical DPI.
TwipScale ScreenTwipScale();

}  // namespace tavrolin::qt
