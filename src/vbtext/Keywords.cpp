/*
 * Looks words up in a fixed table of VB keywords, ignoring ASCII case, to tell whether a word is a
 * keyword, how it is spelled and whether it is marked reserved. The public functions share Find, a
 * binary search, so the table must stay in folded order; a compile-time check enforces this. A new
 * keyword therefore has to go in at its sorted place and fit the length limit in Find.
 */
#include "vbtext/Keywords.h"

#include "base/TextHelpers.h"

#include <algorithm>
#include <array>

namespace tavrolin::vbtext {

namespace {

// Words with reserved false, such as Alias, Get or Open, still count as language keywords; only
// IsReservedWord leaves them out.
struct Keyword {
    std::u16string_view spelling;
    bool reserved;
};

// Sorted by their lower-case letters.
constexpr std::array kKeywords{
    Keyword{u"AddressOf", true}, Keyword{u"Alias", false},   Keyword{u"And", true},        Keyword{u"As", true},
    Keyword{u"Attribute", false}, Keyword{u"Boolean", true},   Keyword{u"ByRef", true},
    Keyword{u"Byte", true},      Keyword{u"ByVal", true},      Keyword{u"Call", true},
    Keyword{u"Case", true},      Keyword{u"Close", false},     Keyword{u"Const", true},
    Keyword{u"Currency", true},  Keyword{u"Date", true},       Keyword{u"Declare", true},
    Keyword{u"DefBool", true},   Keyword{u"DefByte", true},    Keyword{u"DefCur", true},
    Keyword{u"DefDate", true},   Keyword{u"DefDbl", true},     Keyword{u"DefDec", true},
    Keyword{u"DefInt", true},    Keyword{u"DefLng", true},     Keyword{u"DefObj", true},
    Keyword{u"DefSng", true},    Keyword{u"DefStr", true},     Keyword{u"DefVar", true},
    Keyword{u"Dim", true},       Keyword{u"Do", true},         Keyword{u"Double", true},
    Keyword{u"Each", true},      Keyword{u"Else", true},       Keyword{u"ElseIf", true},
    Keyword{u"Empty", true},     Keyword{u"End", true},        Keyword{u"Enum", true},
    Keyword{u"Eqv", true},       Keyword{u"Erase", true},      Keyword{u"Error", false},
    Keyword{u"Event", true},     Keyword{u"Exit", true},       Keyword{u"Explicit", false},
    Keyword{u"False", true},     Keyword{u"For", true},        Keyword{u"Friend", true},
    Keyword{u"Function", true},  Keyword{u"Get", false},       Keyword{u"Global", true},
    Keyword{u"GoSub", true},     Keyword{u"GoTo", true},       Keyword{u"If", true},
    Keyword{u"Imp", true},       Keyword{u"Implements", true}, Keyword{u"In", true},
    Keyword{u"Integer", true},   Keyword{u"Is", true},         Keyword{u"Let", true},
    Keyword{u"Lib", false},      Keyword{u"Like", true},       Keyword{u"Long", true},
    Keyword{u"Loop", true},      Keyword{u"LSet", true},       Keyword{u"Me", true},
    Keyword{u"Mod", true},       Keyword{u"New", true},        Keyword{u"Next", true},
    Keyword{u"Not", true},       Keyword{u"Nothing", true},    Keyword{u"Null", true},
    Keyword{u"Object", false},   Keyword{u"On", true},         Keyword{u"Open", false},
    Keyword{u"Option", true},    Keyword{u"Optional", true},   Keyword{u"Or", true},
    Keyword{u"ParamArray", true}, Keyword{u"Preserve", true},  Keyword{u"Private", true},
    Keyword{u"Property", true},  Keyword{u"Public", true},     Keyword{u"RaiseEvent", true},
    Keyword{u"ReDim", true},     Keyword{u"Rem", true},        Keyword{u"Resume", true},
    Keyword{u"Return", true},    Keyword{u"RSet", true},       Keyword{u"Select", true},
    Keyword{u"Set", true},       Keyword{u"Single", true},     Keyword{u"Static", true},
    Keyword{u"Step", true},      Keyword{u"Stop", true},       Keyword{u"String", true},
    Keyword{u"Sub", true},       Keyword{u"Then", true},       Keyword{u"To", true},
    Keyword{u"True", true},      Keyword{u"Type", true},       Keyword{u"TypeOf", true},
    Keyword{u"Until", true},     Keyword{u"Variant", true},    Keyword{u"Wend", true},
    Keyword{u"While", true},     Keyword{u"With", true},       Keyword{u"WithEvents", true},
    Keyword{u"Xor", true},
};

// Compares two words by their lower-case ASCII letters.
constexpr bool FoldedLess(std::u16string_view a, std::u16string_view b) {
    // Both sides are folded, so `DIM` and `dim` are equivalent. A word sorts before a longer one
    // it begins, which puts Do ahead of Double and Else ahead of ElseIf.
    return std::ranges::lexicographical_compare(a, b, [](char16_t x, char16_t y) { return FoldAscii(x) < FoldAscii(y); });
}

// Each entry must be strictly less than the next, so a duplicate fails as well, even one that
// differs only in case.
constexpr bool Sorted() {
    for (std::size_t i = 1; i < kKeywords.size(); ++i)
        if (!FoldedLess(kKeywords[i - 1].spelling, kKeywords[i].spelling)) return false;
    return true;
}
static_assert(Sorted(), "the keywords are looked up by binary search");

const Keyword* Find(std::u16string_view word) {
    // Ten is the length of the longest entries, such as Implements and WithEvents. Adding a longer
    // keyword means raising this limit, or it would never be found.
    if (word.empty() || word.size() > 10) return nullptr;
    const auto* found = std::ranges::lower_bound(kKeywords, word, FoldedLess, &Keyword::spelling);
    // lower_bound gives the first entry not less than the word, which need not be equal. `Foo`
    // lands on For and is less than it, so it is rejected; `dim` lands on Dim and is not less, so
    // it matches.
    if (found == kKeywords.end() || FoldedLess(word, found->spelling)) return nullptr;
    return &*found;
}

}  // namespace

// `dim` gives `Dim`; a word not in the table gives an empty view. The view refers to the table's
// literal, not to the argument, so it stays valid after the argument is gone.
std::u16string_view KeywordSpelling(std::u16string_view word) {
    const Keyword* keyword = Find(word);
    return keyword ? keyword->spelling : std::u16string_view();
}

// True for unreserved entries too: `Get` passes here but not in IsReservedWord.
bool IsLanguageKeyword(std::u16string_view word) { return Find(word) != nullptr; }

bool IsReservedWord(std::u16string_view word) {
    const Keyword* keyword = Find(word);
    // The null test comes first because a word not in the table has no entry to read; such a word
    // counts as not reserved.
    return keyword && keyword->reserved;
}

}  // namespace tavrolin::vbtext
