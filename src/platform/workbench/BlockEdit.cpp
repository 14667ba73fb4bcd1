#include "platform/workbench/BlockEdit.h"

namespace tavrolin::workbench {

namespace {

qsizetype IndentOf(const QString& line) {
    qsizetype at = 0;
    while (at < line.size() && (line[at] == u' ' || line[at] == u'\t')) ++at;
    return at;
}

template <typename Edit>
QStringList EachLine(const QStringList& lines, Edit edit) {
    QStringList result;
    result.reserve(lines.size());
    for (const QString& line : lines) result << edit(line);
    return result;
}

}  // namespace

QStringList IndentLines(const QStringList& lines) {
    return EachLine(lines, [](const QString& line) {
        return IndentOf(line) == line.size() ? line : QString(kIndentWidth, u' ') + line;
    });
}

QStringList OutdentLines(const QStringList& lines) {
    return EachLine(lines, [](const QString& line) {
        if (line.startsWith(u'\t')) return line.mid(1);
        qsizetype spaces = 0;
        while (spaces < kIndentWidth && spaces < line.size() && line[spaces] == u' ') ++spaces;
        return line.mid(spaces);
    });
}

QStringList CommentLines(const QStringList& lines) {
    return EachLine(lines, [](const QString& line) { return u'\'' + line; });
}

QStringList UncommentLines(const QStringList& lines) {
    return EachLine(lines, [](const QString& line) {
        const qsizetype at = IndentOf(line);
        if (at < line.size() && line[at] == u'\'') return line.left(at) + line.mid(at + 1);
        return line;
    });
}

}  // namespace tavrolin::workbench
