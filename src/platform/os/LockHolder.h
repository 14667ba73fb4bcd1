#pragma once

#include "platform/os/LockWait.h"

#include <optional>
#include <sys/types.h>

namespace tavrolin {

// The other process with a descriptor of the file (dev, ino) that holds a lock on it, from the
// lock lines of /proc/PID/fdinfo; nothing when none is found (also for processes this user may
// not look into).
std::optional<LockHolder> FindLockHolder(dev_t dev, ino_t ino);

}  // namespace tavrolin
