#include "platform/workbench/LikePattern.h"

#include <algorithm>

namespace tavrolin::workbench {

namespace {

bool Same(QChar a, QChar b, bool matchCase) {
    return a == b || (!matchCase && a.toCaseFolded() == b.toCaseFolded());
}

bool InRange(QChar c, QChar low, QChar high) { return c >= low && c <= high; }

}  // namespace

std::optional<LikePattern> LikePattern::Parse(QStringView pattern) {
    LikePattern parsed;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        Token token;
        if (c == u'?') token.kind = Token::Kind::Any;
        else if (c == u'#') token.kind = Token::Kind::Digit;
        else if (c == u'*') token.kind = Token::Kind::Star;
        else if (c == u'[') {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0) return std::nullopt;
            QStringView set = pattern.sliced(i + 1, close - i - 1);
            i = close;
            token.kind = Token::Kind::Set;
            if (set.isEmpty()) {
                token.empty = true;
            } else {
                if (set.front() == u'!') {
                    token.negated = true;
                    set = set.sliced(1);
                }
                for (qsizetype k = 0; k < set.size(); ++k) {
                    if (k + 2 < set.size() && set[k + 1] == u'-') {
                        if (set[k + 2] < set[k]) return std::nullopt;
                        token.ranges.emplace_back(set[k], set[k + 2]);
                        k += 2;
                    } else {
                        token.ranges.emplace_back(set[k], set[k]);
                    }
                }
            }
        } else {
            token.ch = c;
        }
        if (token.kind == Token::Kind::Set && token.empty) continue;
        parsed.tokens_.push_back(std::move(token));
    }
    return parsed;
}

bool LikePattern::Accepts(const Token& token, QChar c, bool matchCase) {
    switch (token.kind) {
    case Token::Kind::Char: return Same(token.ch, c, matchCase);
    case Token::Kind::Any: return true;
    case Token::Kind::Digit: return c >= u'0' && c <= u'9';
    case Token::Kind::Star: return true;
    case Token::Kind::Set: {
        const bool in = std::any_of(token.ranges.begin(), token.ranges.end(), [&](const auto& range) {
            return InRange(c, range.first, range.second) ||
                   (!matchCase && (InRange(c.toLower(), range.first, range.second) ||
                                   InRange(c.toUpper(), range.first, range.second)));
        });
        return in != token.negated;
    }
    }
    return false;
}

// The positions the pattern can have reached after each token, as a set over the rest of the
// text: linear in the text for each token.
std::vector<qsizetype> LikePattern::MatchLengths(QStringView text, qsizetype at, bool matchCase) const {
    const qsizetype rest = text.size() - at;
    if (rest < 0) return {};
    std::vector<char> reached(static_cast<std::size_t>(rest + 1), 0);
    reached[0] = 1;
    for (const Token& token : tokens_) {
        std::vector<char> next(reached.size(), 0);
        bool any = false;
        if (token.kind == Token::Kind::Star) {
            for (std::size_t k = 0; k < reached.size(); ++k) {
                any = any || reached[k];
                next[k] = any;
            }
        } else {
            for (std::size_t k = 0; k + 1 < reached.size(); ++k)
                if (reached[k] && Accepts(token, text[at + static_cast<qsizetype>(k)], matchCase)) next[k + 1] = any = 1;
        }
        if (!any) return {};
        reached = std::move(next);
    }
    std::vector<qsizetype> lengths;
    for (std::size_t k = 0; k < reached.size(); ++k)
        if (reached[k]) lengths.push_back(static_cast<qsizetype>(k));
    return lengths;
}

bool LikePattern::Matches(QStringView text, bool matchCase) const {
    const std::vector<qsizetype> lengths = MatchLengths(text, 0, matchCase);
    return !lengths.empty() && lengths.back() == text.size();
}

}  // namespace tavrolin::workbench
