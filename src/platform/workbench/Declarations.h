#pragma once

#include "vbtext/DeclarationScan.h"

namespace tavrolin::workbench {

// The declarations Shift+F2 goes to: vbtext's scan, with line and column.
using Declaration = vbtext::DeclarationSite;
using vbtext::DeclarationKind;
using vbtext::ScanDeclarations;

}  // namespace tavrolin::workbench
