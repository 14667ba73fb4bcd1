#include "core/ReservedWords.h"

#include "base/TextHelpers.h"

#include <algorithm>
#include <array>

namespace tavrolin {

namespace {

// Declarations, statements, operators, literals and the intrinsic type names, in lower case.
constexpr std::array<std::u16string_view, 97> kReservedWords{
    u"addressof", u"and",      u"as",       u"boolean",   u"byref",      u"byte",     u"byval",    u"call",
    u"case",      u"const",    u"currency", u"date",      u"declare",    u"defbool",  u"defbyte",  u"defcur",
    u"defdate",   u"defdbl",   u"defdec",   u"defint",    u"deflng",     u"defobj",   u"defsng",   u"defstr",
    u"defvar",    u"dim",      u"do",       u"double",    u"each",       u"else",     u"elseif",   u"empty",
    u"end",       u"enum",     u"eqv",       u"erase",      u"event",    u"exit",     u"false",
    u"for",       u"friend",   u"function", u"global",    u"gosub",      u"goto",     u"if",       u"imp",
    u"implements", u"in",      u"integer",  u"is",        u"let",        u"like",     u"long",     u"loop",
    u"lset",      u"me",       u"mod",      u"new",       u"next",       u"not",      u"nothing",  u"null",
    u"on",        u"option",   u"optional", u"or",        u"paramarray", u"preserve", u"private",  u"property",
    u"public",    u"raiseevent", u"redim",  u"rem",       u"resume",     u"return",   u"rset",     u"select",
    u"set",       u"single",   u"static",   u"step",      u"stop",       u"string",   u"sub",      u"then",
    u"to",        u"true",     u"type",     u"typeof",    u"until",      u"variant",  u"wend",     u"while",
    u"with",      u"withevents",
};

}  // namespace

bool IsReservedWord(const std::u16string& word) {
    const std::u16string lower = ToLowerAscii(word);
    return std::ranges::find(kReservedWords, std::u16string_view(lower)) != kReservedWords.end();
}

}  // namespace tavrolin
