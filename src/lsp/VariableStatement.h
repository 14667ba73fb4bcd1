#pragma once

// The language server reads variable statements as Insert does.
#include "core/VariableStatement.h"

namespace tavrolin::lsp {

using tavrolin::ContinuesOnNextLine;
using tavrolin::DeclaredVariable;
using tavrolin::JoinContinuedLines;
using tavrolin::ReadVariableStatement;

}  // namespace tavrolin::lsp
