#pragma once

#include "platform/vbhost/ModuleText.h"
#include "platform/vbhost/ProcedureIndex.h"

#include <cstddef>

namespace tavrolin::vbhost {

// Whether the shown lines of a file, `bytes` of them, are taken apart faster in parts at once.
bool WorthScanningInParallel(std::size_t bytes);

// The same as ScanShownLines into `module` and `index` (begun) from `from` to the file's end,
// with the same result, the file taken in parts by several threads: each part's lines are
// split, classified and written into the line table in place, then the index takes the lines
// that are more than plain statements, in order. `parts`: how many (0: as many as pay).
// False when a part held more lines when scanned than when counted (another program wrote
// into a mapped file meanwhile): the lines past its room are left out, and the result is not
// the file's.
bool ScanShownLinesInParallel(ModuleText& module, ProcedureIndex& index, std::size_t from, unsigned parts = 0);

}  // namespace tavrolin::vbhost
