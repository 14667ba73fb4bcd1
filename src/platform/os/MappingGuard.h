#pragma once

#include <cstddef>

namespace tavrolin {

// Keeps a file mapping from ending the process when the file is cut short under it: a read past
// the file's new end raises SIGBUS, whose handler puts zero pages in place of the whole mapping
// and marks it torn, and the read goes on. A SIGBUS elsewhere goes to the handler there was.

// Guards the mapping at [start, start + size); the slot, or -1 when all slots are taken (the
// caller then does not map).
int GuardMapping(const void* start, std::size_t size) noexcept;
// Stops guarding; call before unmapping.
void ReleaseMappingGuard(int slot) noexcept;
// Whether the guarded mapping has been torn.
bool MappingTorn(int slot) noexcept;

}  // namespace tavrolin
