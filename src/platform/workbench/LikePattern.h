#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace tavrolin::workbench {

// A pattern as VB's Like reads it: `?` one character, `*` any run (none too), `#` one digit,
// `[abc]` or `[a-z]` one character of the set or range, `[!a-z]` one not in it. Inside brackets
// `*`, `?` and `#` are themselves; `-` first or last and `!` not first are too; `[]` matches
// nothing at all (an empty run).
class LikePattern {
public:
    // Null for a pattern Like refuses: an unclosed `[` or a descending range.
    static std::optional<LikePattern> Parse(QStringView pattern);

    // Every length (ascending) of a run of `text` from `at` that the whole pattern matches.
    std::vector<qsizetype> MatchLengths(QStringView text, qsizetype at, bool matchCase) const;
    // `text` as a whole matches the pattern, as `text Like pattern` does.
    bool Matches(QStringView text, bool matchCase) const;

private:
    struct Token {
        enum class Kind { Char, Any, Digit, Star, Set } kind = Kind::Char;
        QChar ch;
        std::vector<std::pair<QChar, QChar>> ranges;  // a set: its characters as ranges
        bool negated = false;
        bool empty = false;                            // `[]`
    };
    static bool Accepts(const Token& token, QChar c, bool matchCase);

    std::vector<Token> tokens_;
};

}  // namespace tavrolin::workbench
