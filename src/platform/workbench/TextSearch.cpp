#include "platform/workbench/TextSearch.h"

namespace tavrolin::workbench {

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

bool StartsWord(QStringView line, qsizetype at) { return at == 0 || !IsWordChar(line[at - 1]); }

bool EndsWord(QStringView line, qsizetype at) { return at >= line.size() || !IsWordChar(line[at]); }

}  // namespace

std::optional<TextSearch> TextSearch::Make(const SearchOptions& options) {
    if (options.text.isEmpty()) return std::nullopt;
    TextSearch search(options);
    if (options.pattern) {
        search.pattern_ = LikePattern::Parse(options.text);
        if (!search.pattern_) return std::nullopt;
    }
    return search;
}

std::optional<LineMatch> TextSearch::MatchAt(QStringView line, qsizetype start) const {
    if (start < 0 || start >= line.size()) return std::nullopt;
    if (options_.wholeWord && !StartsWord(line, start)) return std::nullopt;
    if (pattern_) {
        const std::vector<qsizetype> lengths = pattern_->MatchLengths(line, start, options_.matchCase);
        for (auto length = lengths.rbegin(); length != lengths.rend() && *length > 0; ++length)
            if (!options_.wholeWord || EndsWord(line, start + *length)) return LineMatch{start, *length};
        return std::nullopt;
    }
    const qsizetype length = options_.text.size();
    if (start + length > line.size()) return std::nullopt;
    const Qt::CaseSensitivity sensitivity = options_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (line.sliced(start, length).compare(options_.text, sensitivity) != 0) return std::nullopt;
    if (options_.wholeWord && !EndsWord(line, start + length)) return std::nullopt;
    return LineMatch{start, length};
}

std::optional<LineMatch> TextSearch::Next(QStringView line, qsizetype from) const {
    for (qsizetype start = std::max<qsizetype>(from, 0); start < line.size(); ++start) {
        if (!pattern_) {
            // Plain text: straight to the next place it occurs.
            start = line.indexOf(options_.text, start, options_.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
            if (start < 0) return std::nullopt;
        }
        if (auto match = MatchAt(line, start)) return match;
    }
    return std::nullopt;
}

std::optional<LineMatch> TextSearch::Previous(QStringView line, qsizetype before) const {
    for (qsizetype start = std::min(before, line.size()) - 1; start >= 0; --start)
        if (auto match = MatchAt(line, start)) return match;
    return std::nullopt;
}

std::optional<QString> TextSearch::ReplaceAll(QStringView line, QStringView replacement, int* count) const {
    QString result;
    qsizetype done = 0;
    int replaced = 0;
    for (auto match = Next(line, 0); match; match = Next(line, match->start + match->length)) {
        result += line.sliced(done, match->start - done);
        result += replacement;
        done = match->start + match->length;
        ++replaced;
    }
    if (count) *count += replaced;
    if (replaced == 0) return std::nullopt;
    result += line.sliced(done);
    return result;
}

}  // namespace tavrolin::workbench
