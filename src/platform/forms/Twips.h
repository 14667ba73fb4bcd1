#pragma once

#include <cmath>
#include <cstdint>

namespace tavrolin::forms {

inline constexpr double TwipsPerInch = 1440.0;

// Twips (1440 to the inch) as whole pixels at `dpi` dots per inch, rounded to the nearest.
inline int TwipsToPixels(std::int32_t twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

// Twips to whole pixels at the given dots per inch across and down; each window layer adds its
// own rectangles.
struct TwipScale {
    double DpiX = 96.0;
    double DpiY = 96.0;

    int X(std::int32_t twips) const { return TwipsToPixels(twips, DpiX); }
    int Y(std::int32_t twips) const { return TwipsToPixels(twips, DpiY); }
};

}  // namespace tavrolin::forms
