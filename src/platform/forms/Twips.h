#pragma once

#include <cmath>
#include <cstdint>

namespace tavrolin::forms {

inline constexpr double TwipsPerInch = 1440.0;

// Twips (1440 to the inch) as whole pixels at `dpi` dots per inch, rounded to the nearest.
inline int TwipsToPixels(std::int32_t twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / TwipsPerInch));
}

}  // namespace tavrolin::forms
