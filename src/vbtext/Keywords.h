#pragma once

#include <string>
#include <string_view>

namespace tavrolin::vbtext {

// VB's keywords, from one table: each with its VB spelling ("ByVal", "WithEvents"), and whether
// VB reserves it. A reserved word is refused as the name of a variable or a procedure (Dim, Type,
// Step, End, ...); the keywords it does not reserve (Attribute, Error, Get, Open, ...) and the
// names of built-in functions and statements (Left, Name, Text, Print, ...) are accepted there.

// The VB spelling of a keyword, compared without regard to ASCII case; empty for any other word.
std::u16string_view KeywordSpelling(std::u16string_view word);

bool IsLanguageKeyword(std::u16string_view word);
bool IsReservedWord(std::u16string_view word);

}  // namespace tavrolin::vbtext
