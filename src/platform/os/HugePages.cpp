/*
 * Rounds a buffer inward to whole 2 MiB blocks and advises those.
 */
#include "platform/os/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace tavrolin {

void AdviseHugePages(void* data, std::size_t size) noexcept {
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Start 0x300000 with size 0x400000 gives 0x400000 to 0x600000: one block.
    const std::uintptr_t begin = (start + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (start + size) & ~(kHuge - 1);
    if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace tavrolin
