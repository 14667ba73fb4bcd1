// Find's matching as pure functions: Like patterns as a table of texts and patterns, and the
// search options over a line.

#include "platform/workbench/LikePattern.h"
#include "platform/workbench/TextSearch.h"

#include <QTest>

using namespace tavrolin::workbench;

class TextSearchTest : public QObject {
    Q_OBJECT

private slots:
    void likeMatchesAsVbDoes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("matches");
        QTest::newRow("? one character") << "cat" << "c?t" << true << true;
        QTest::newRow("? not none") << "ct" << "c?t" << true << false;
        QTest::newRow("* any run") << "cmdOK_Click" << "cmd*_Click" << true << true;
        QTest::newRow("* none") << "cmd_Click" << "cmd*_Click" << true << true;
        QTest::newRow("* twice") << "aXbYc" << "a*b*c" << true << true;
        QTest::newRow("* backtracks") << "abab" << "*ab" << true << true;
        QTest::newRow("# a digit") << "Text12" << "Text##" << true << true;
        QTest::newRow("# not a letter") << "Text1a" << "Text##" << true << false;
        QTest::newRow("range") << "m" << "[a-z]" << true << true;
        QTest::newRow("range, case off") << "M" << "[a-z]" << false << true;
        QTest::newRow("range, case on") << "M" << "[a-z]" << true << false;
        QTest::newRow("set") << "b" << "[abc]" << true << true;
        QTest::newRow("not in range") << "5" << "[!a-z]" << true << true;
        QTest::newRow("not in range, in it") << "q" << "[!a-z]" << true << false;
        QTest::newRow("specials literal in brackets") << "a*b" << "a[*]b" << true << true;
        QTest::newRow("specials literal, not any") << "axb" << "a[*]b" << true << false;
        QTest::newRow("question mark literal") << "?" << "[?]" << true << true;
        QTest::newRow("hyphen first") << "-" << "[-a]" << true << true;
        QTest::newRow("empty brackets") << "ab" << "a[]b" << true << true;
        QTest::newRow("case off letters") << "DIM" << "dim" << false << true;
        QTest::newRow("case on letters") << "DIM" << "dim" << true << false;
        QTest::newRow("whole text") << "cats" << "c?t" << true << false;
    }
    void likeMatchesAsVbDoes() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matchCase);
        QFETCH(bool, matches);
        const auto parsed = LikePattern::Parse(pattern);
        QVERIFY(parsed);
        QCOMPARE(parsed->Matches(text, matchCase), matches);
    }

    void likeRefusesBadPatterns() {
        QVERIFY(!LikePattern::Parse(u"a[bc"));
        QVERIFY(!LikePattern::Parse(u"[z-a]"));
        QVERIFY(!TextSearch::Make({QStringLiteral("[z-a]"), false, false, true}));
        QVERIFY(!TextSearch::Make({}));
    }

    // The first match from a column on, with each option; a pattern's match is its longest run.
    void findsInALine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("pattern");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("start");  // -1: none
        QTest::addColumn<int>("length");
        const QString line = QStringLiteral("Total = total + Totals(1) ' total");
        QTest::newRow("plain, any case") << line << "total" << false << false << false << 0 << 0 << 5;
        QTest::newRow("plain, from a column") << line << "total" << false << false << false << 1 << 8 << 5;
        QTest::newRow("match case") << line << "Total" << false << true << false << 1 << 16 << 5;
        QTest::newRow("whole word skips Totals") << line << "Total" << true << true << false << 1 << -1 << 0;
        QTest::newRow("whole word, any case") << line << "total" << true << false << false << 9 << 28 << 5;
        QTest::newRow("pattern, longest run") << line << "T*s" << false << true << true << 0 << 0 << 22;
        QTest::newRow("pattern, whole word") << line << "?ota[l]" << true << false << true << 1 << 8 << 5;
        QTest::newRow("pattern, inside words only") << line << "ota*" << true << false << true << 0 << -1 << 0;
        QTest::newRow("pattern digit") << line << "(#)" << false << false << true << 0 << 22 << 3;
        QTest::newRow("pattern, nothing") << line << "[!a-z ]x" << false << false << true << 0 << -1 << 0;
    }
    void findsInALine() {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(bool, pattern);
        QFETCH(int, from);
        QFETCH(int, start);
        QFETCH(int, length);
        const auto search = TextSearch::Make({text, wholeWord, matchCase, pattern});
        QVERIFY(search);
        const auto match = search->Next(line, from);
        QCOMPARE(match ? static_cast<int>(match->start) : -1, start);
        if (match) QCOMPARE(static_cast<int>(match->length), length);
    }

    void findsBackwardAndReplacesEveryMatch() {
        const auto search = TextSearch::Make({QStringLiteral("n"), true, false, false});
        QVERIFY(search);
        const QString line = QStringLiteral("n = n + nn + N");
        const auto previous = search->Previous(line, 13);
        QVERIFY(previous);
        QCOMPARE(previous->start, 4);
        int count = 0;
        QCOMPARE(search->ReplaceAll(line, u"count", &count), QStringLiteral("count = count + nn + count"));
        QCOMPARE(count, 3);
        QVERIFY(!search->ReplaceAll(u"none here", u"x"));
    }
};

QTEST_MAIN(TextSearchTest)
#include "TextSearchTest.moc"
