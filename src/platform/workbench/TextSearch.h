#pragma once

#include "platform/workbench/LikePattern.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrolin::workbench {

// What Find looks for and how.
struct SearchOptions {
    QString text;
    bool wholeWord = false;
    bool matchCase = false;
    bool pattern = false;  // `text` is a Like pattern (see LikePattern)
};

// A run of one line that Find matched; columns from 0.
struct LineMatch {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Finds text in lines of code. A pattern match is the longest run from its start (a whole word
// with whole-word on); an empty run never matches.
class TextSearch {
public:
    // Null when there is nothing to look for or the pattern is not one Like takes.
    static std::optional<TextSearch> Make(const SearchOptions& options);

    // The match at `start` exactly, if any.
    std::optional<LineMatch> MatchAt(QStringView line, qsizetype start) const;
    // The first match starting at or after `from`.
    std::optional<LineMatch> Next(QStringView line, qsizetype from) const;
    // The last match starting before `before`.
    std::optional<LineMatch> Previous(QStringView line, qsizetype before) const;
    // The line with every match, left to right and not overlapping, replaced; null when none.
    std::optional<QString> ReplaceAll(QStringView line, QStringView replacement, int* count = nullptr) const;

private:
    explicit TextSearch(SearchOptions options) : options_(std::move(options)) {}

    SearchOptions options_;
    std::optional<LikePattern> pattern_;
};

}  // namespace tavrolin::workbench
