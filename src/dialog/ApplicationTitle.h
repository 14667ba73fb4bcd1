#pragma once

namespace tavrolin {

// The title of every message box.
inline constexpr char16_t kApplicationTitle[] = u"Tavrolin";

}  // namespace tavrolin
