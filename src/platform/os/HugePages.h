#pragma once

#include <cstddef>

namespace tavrolin {

// Asks for huge pages under a large buffer about to be filled, where the system offers them: one
// page fault per 2 MiB instead of one per 4 KiB. Only a hint: nothing changes when it declines.
void AdviseHugePages(void* data, std::size_t size) noexcept;

}  // namespace tavrolin
