#include "platform/os/HugePages.h"

namespace tavrolin {

// Large pages need a privilege that users do not have; the hint is declined.
void AdviseHugePages(void*, std::size_t) noexcept {}

}  // namespace tavrolin
