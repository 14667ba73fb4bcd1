#pragma once

#include "platform/forms/FormDesign.h"
#include "platform/forms/Twips.h"

#include <QRect>
#include <QSize>

namespace tavrolin::qt {

// Twips (1440 to the inch) to pixels at the given logical dots per inch.
struct TwipScale : forms::TwipScale {
    QRect Rect(const forms::TwipRect& rect) const;
    QSize Size(std::int32_t width, std::int32_t height) const;
};

// The scale of the primary screen's logical DPI.
TwipScale ScreenTwipScale();

}  // namespace tavrolin::qt
