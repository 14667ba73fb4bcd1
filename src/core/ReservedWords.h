#pragma once

#include <string>

namespace tavrolin {

// True for a word VB reserves, which it refuses as the name of a variable or a procedure
// (Dim, Type, Step, End, ...), compared without regard to case. The names of built-in functions
// and statements that VB accepts as member names (Left, Name, Text, Print, ...) are not among them.
bool IsReservedWord(const std::u16string& word);

}  // namespace tavrolin
