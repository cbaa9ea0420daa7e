/*
 * Tests TextSearch with plain, match-case, whole-word and regular-expression options. Matches are
 * given as a start and a length in UTF-16 units of the text as passed in, whatever line ends it
 * has. Further tests cover line anchors under CR LF, LF and CR, an engine that gives up, which
 * gaveUp tells apart from no match, and wrap-around in both directions. The rest cover the error
 * messages of invalid patterns, empty matches, replaceAll and its changed range, and
 * replacementFor expanding groups in one match.
 */
#include "text/textsearch.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

struct SearchCase {
    const char* name;
    QString text;
    QString pattern;
    SearchOptions options;
    QList<TextMatch> matches; // every non-empty match, in order
};

QList<TextMatch> allMatches(const TextSearch& search, const QString& text)
{
    QList<TextMatch> found;
    qsizetype from = 0;
    // Each search resumes at the end of the last match and without wrapping, so each
    // non-overlapping match is collected once.
    while (auto m = search.findNext(text, from, false)) {
        found << *m;
        from = m->end();
    }
    return found;
}

TEST(TextSearch, FindsWithEachOptionOverEveryLineEndStyle)
{
    const SearchOptions plain;
    // Judged by the cases, the three flags are match case, whole word and regular expression, in
    // that order.
    const SearchOptions matchCase{true, false, false};
    const SearchOptions wholeWord{false, true, false};
    const SearchOptions regex{true, false, true};
    // In "mixed ends counted exactly" the letters sit at 3, 5 and 7 of "a\r\nb\nc\rd", counting
    // each CR and LF as one character. In "non-BMP characters count as two", the emoji takes
    // offsets 0 and 1, so x is at 2.
    const QList<SearchCase> cases = {
        {"plain ignores case", "Tab tab TAB", "tab", plain, {{0, 3}, {4, 3}, {8, 3}}},
        {"match case", "Tab tab TAB", "tab", matchCase, {{4, 3}}},
        {"whole word", "table tab stab tab.", "tab", wholeWord, {{6, 3}, {15, 3}}},
        {"special characters are literal", "a.b a+b (a)", "a.b", plain, {{0, 3}}},
        {"a NUL before a digit stays a NUL",
         QStringLiteral("x") + QChar(0) + QStringLiteral("1"),
         QChar(0) + QStringLiteral("1"),
         matchCase,
         {{1, 2}}},
        {"across CR LF", "<p>\r\n<br>\r\n", "\r\n<br>", plain, {{3, 6}}},
        {"across LF", "<p>\n<br>\n", "\n<br>", plain, {{3, 5}}},
        {"mixed ends counted exactly", "a\r\nb\nc\rd", "[bcd]", regex, {{3, 1}, {5, 1}, {7, 1}}},
        {"regular expression across a line end", "x\r\ny", "x\\r\\ny", regex, {{0, 4}}},
        // A ^ or $ that is no anchor stands for itself.
        {"anchor signs in a class", "x^$y", "[$^]+", regex, {{1, 2}}},
        {"escaped anchor signs", "x^$y", "\\^\\$", regex, {{1, 2}}},
        {"quoted anchor signs", "x^$y", "\\Q^$\\E", regex, {{1, 2}}},
        {"no match", "<html>", "body", plain, {}},
        {"non-BMP characters count as two", "\U0001F600x", "x", plain, {{2, 1}}},
        {"a lone surrogate does not stop the search",
         QStringLiteral("tab ") + QChar(0xD800) + QStringLiteral(" tab"),
         "tab",
         matchCase,
         {{0, 3}, {6, 3}}},
    };
    for (const SearchCase& c : cases) {
        const TextSearch search(c.pattern, c.options);
        ASSERT_TRUE(search.isValid()) << c.name;
        EXPECT_EQ(allMatches(search, c.text), c.matches) << c.name;
        // countMatches must agree with the number of matches found one by one.
        EXPECT_EQ(search.countMatches(c.text), c.matches.size()) << c.name;
    }
}

// ^ and $ stand at every line's start and end, and . stops at a line end, whichever line ends
// the text has; a CR LF is one line end, so $ never stands between its CR and LF.
TEST(TextSearch, LineAnchorsHoldAtEveryLineEndStyle)
{
    struct Case {
        const char* pattern;
        QList<TextMatch> matches;
    };
    for (const QString& end :
         {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        // Two lines, an empty one, and a last line without an end.
        const QString text = "<p>one</p>" + end + "<p>two</p>" + end + end + "x";
        // Each line is 10 characters. With end length e, the second line starts at 10 + e, the
        // empty line at 20 + 2e and the x at 20 + 3e; for CR LF, e is 2 and x is at 26.
        const qsizetype e = end.size();
        const Case cases[] = {
            {"^<p>", {{0, 3}, {10 + e, 3}}},
            {"</p>$", {{6, 4}, {16 + e, 4}}},
            {"^x$", {{20 + 3 * e, 1}}},
            {"^.*$", {{0, 10}, {10 + e, 10}, {20 + 3 * e, 1}}},
            {"one.*", {{3, 7}}},
            // Up to the end of a line: where $ stood between a CR and its LF, a lone CR
            // would match after each line and three characters at the empty line.
            {"\\s*$", {{20 + e, e}}},
        };
        const auto style = end == "\r\n" ? "CR LF" : end == "\n" ? "LF" : "CR";
        for (const Case& c : cases) {
            const TextSearch search(c.pattern, {true, false, true});
            EXPECT_EQ(allMatches(search, text), c.matches) << style << ' ' << c.pattern;
            EXPECT_EQ(search.countMatches(text), c.matches.size()) << style << ' ' << c.pattern;
            // Ordinary patterns must never report that the engine gave up.
            EXPECT_FALSE(search.gaveUp()) << style << ' ' << c.pattern;
        }
    }
}

// A pattern that backtracks without end makes the engine give up: that is said, never taken
// for "no match" (here b does match), and replace all changes nothing.
TEST(TextSearch, AnEngineThatGivesUpIsToldApartFromNoMatch)
{
    const QString text = QString(100'000, u'a') + u'b';
    // (a+)+$ backtracks without end over the 100,000 a's, yet the b alternative matches at
    // 100,000.
    const TextSearch search(QStringLiteral("(a+)+$|b"), {true, false, true});
    ASSERT_TRUE(search.isValid());

    // A nullopt here comes with gaveUp set, which is what tells it apart from an honest no match.
    EXPECT_EQ(search.findNext(text, 0, true), std::nullopt);
    EXPECT_TRUE(search.gaveUp());
    EXPECT_EQ(search.findPrevious(text, text.size(), true), std::nullopt);
    EXPECT_TRUE(search.gaveUp());
    EXPECT_EQ(search.countMatches(text), 0);
    EXPECT_TRUE(search.gaveUp());
    const ReplaceAllResult replaced = search.replaceAll(text, QStringLiteral("c"));
    EXPECT_TRUE(search.gaveUp());
    EXPECT_EQ(replaced.count, 0);
    EXPECT_EQ(replaced.text, text);

    // The same search over a text it can handle answers again.
    EXPECT_EQ(search.findNext(QStringLiteral("aab"), 0, false), (TextMatch{2, 1}));
    EXPECT_FALSE(search.gaveUp());
}

TEST(TextSearch, WrapsAroundInBothDirections)
{
    const QString text = QStringLiteral("one two one two");
    const TextSearch search(QStringLiteral("one"), {});
    // From 1 the next "one" is at 8. From 9 nothing lies ahead, so only wrapping gives the one at
    // 0. findPrevious from 10 skips the match at 8, which ends at 11, past 10, and takes the one
    // at 0; from 2 even that one ends past 2, so only wrapping gives 8.
    EXPECT_EQ(search.findNext(text, 1, false), (TextMatch{8, 3}));
    EXPECT_EQ(search.findNext(text, 9, false), std::nullopt);
    EXPECT_EQ(search.findNext(text, 9, true), (TextMatch{0, 3}));
    EXPECT_EQ(search.findPrevious(text, 10, false), (TextMatch{0, 3}));
    EXPECT_EQ(search.findPrevious(text, 2, false), std::nullopt);
    EXPECT_EQ(search.findPrevious(text, 2, true), (TextMatch{8, 3}));
}

TEST(TextSearch, InvalidPatternsSayWhy)
{
    // An empty pattern is invalid and still gives a reason.
    const TextSearch empty(QString(), {});
    EXPECT_FALSE(empty.isValid());
    EXPECT_FALSE(empty.error().isEmpty());
    const TextSearch broken(QStringLiteral("(a"), {true, false, true});
    EXPECT_FALSE(broken.isValid());
    EXPECT_TRUE(broken.error().startsWith(QStringLiteral("The regular expression is not valid")))
        << broken.error().toStdString();
    // The place is counted in the pattern as typed.
    const TextSearch late(QStringLiteral("^ab)"), {true, false, true});
    // In "^ab)", ^ is 0, a is 1, b is 2 and the stray ) is 3.
    EXPECT_TRUE(late.error().endsWith(QStringLiteral("(at character 3).")))
        << late.error().toStdString();
    // An invalid search finds nothing and replaces nothing, even in text that contains the
    // pattern.
    EXPECT_EQ(broken.findNext(QStringLiteral("(a"), 0, true), std::nullopt);
    EXPECT_EQ(broken.replaceAll(QStringLiteral("(a"), QStringLiteral("x")).count, 0);
}

TEST(TextSearch, EmptyMatchesSelectNothing)
{
    const TextSearch search(QStringLiteral("x*"), {true, false, true});
    // The empty matches of x* at 0 and 1 are passed over for the two x's at 2.
    EXPECT_EQ(search.findNext(QStringLiteral("abxxc"), 0, false), (TextMatch{2, 2}));
    EXPECT_EQ(search.countMatches(QStringLiteral("abc")), 0);
    EXPECT_EQ(search.replaceAll(QStringLiteral("abc"), QStringLiteral("y")).text,
              QStringLiteral("abc"));
}

TEST(TextSearch, ReplaceAllKeepsEverythingOutsideTheMatches)
{
    struct Case {
        const char* name;
        QString text;
        QString pattern;
        SearchOptions options;
        QString replacement;
        QString expected;
        qsizetype count;
    };
    const QList<Case> cases = {
        {"plain, CR LF kept",
         "<B>a</B>\r\n<b>c</b>\r\n",
         "<b>",
         {},
         "<strong>",
         "<strong>a</B>\r\n<strong>c</b>\r\n",
         2},
        {"match case", "<B><b>", "<b>", {true, false, false}, "<i>", "<B><i>", 1},
        {"whole word", "cat catalog cat", "cat", {false, true, false}, "dog", "dog catalog dog", 2},
        {"groups",
         "<td width=10>\n<td width=200>",
         "width=(\\d+)",
         {true, false, true},
         "width=\"\\1\"",
         "<td width=\"10\">\n<td width=\"200\">",
         2},
        {"whole match and a backslash", "ab", "b", {true, false, true}, "[\\0\\\\]", "a[b\\]", 1},
        {"plain replacement is taken as typed", "a", "a", {}, "\\1", "\\1", 1},
        {"match spanning a line end", "x\r\ny\r\n", "\r\ny", {}, " y", "x y\r\n", 1},
        {"no match leaves the text", "abc", "z", {}, "y", "abc", 0},
        {"lone surrogates outside the matches are kept",
         QChar(0xDC00) + QStringLiteral("ab"),
         "(b)",
         {true, false, true},
         "[\\1]",
         QChar(0xDC00) + QStringLiteral("a[b]"),
         1},
    };
    for (const Case& c : cases) {
        const TextSearch search(c.pattern, c.options);
        const ReplaceAllResult r = search.replaceAll(c.text, c.replacement);
        EXPECT_EQ(r.text, c.expected) << c.name;
        EXPECT_EQ(r.count, c.count) << c.name;
        // The changed range applied to the old text gives the new text.
        QString applied = c.text;
        // Applying the reported changed range to the old text must give the same result as the
        // full returned text.
        applied.replace(r.changedStart, r.changedLength, r.changedText);
        EXPECT_EQ(applied, c.expected) << c.name;
    }
}

TEST(TextSearch, ReplacementForOneMatchExpandsItsGroups)
{
    const QString text = QStringLiteral("size=3 size=44");
    const TextSearch search(QStringLiteral("size=(\\d+)"), {true, false, true});
    // Starting from 1 skips "size=3", so the match found is "size=44" at 7, whose group the
    // replacement expands.
    const auto second = search.findNext(text, 1, false);
    ASSERT_TRUE(second);
    EXPECT_EQ(search.replacementFor(text, *second, QStringLiteral("height=\\1")),
              QStringLiteral("height=44"));
}

} // namespace
} // namespace pagewick
