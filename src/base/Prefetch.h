#pragma once

namespace tavrolin {

// Asks for the cache line at `address` to be fetched from memory ahead of its use; only a hint.
inline void Prefetch(const void* address) noexcept {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

}  // namespace tavrolin
