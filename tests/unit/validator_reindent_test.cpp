/*
 * Tests reindent, which returns a change set that sets each line's indentation to its element
 * depth times a unit and changes nothing else. Its results are checked against fixed pages, and
 * with withoutIndentation, which strips the leading spaces and tabs of every line, to prove that
 * no other character moved. Reindenting output a second time must give an empty change set. Random
 * mixes of the case pages' lines, a depth limit, and indentUnitOf's choice of unit are covered
 * too.
 */
#include "validator/reindent.h"

#include "support/qtprinters.h"

#include <QList>
#include <QRegularExpression>

#include <random>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// Applies the change set from reindent to a copy, so the original text stays as it was for
// comparison.
QString reindented(const QString& text, const QString& unit)
{
    QString out = text;
    reindent(text, unit).applyTo(out);
    return out;
}

// The text without the spaces and tabs that begin its lines: what re-indenting may not touch.
QString withoutIndentation(const QString& text)
{
    // Only spaces and tabs count as indentation. A line of nothing but spaces drops out entirely,
    // and a no-break space is kept. lineStart turns true after each CR or LF, so every kind of
    // line end starts a new line.
    QString out;
    bool lineStart = true;
    for (const QChar c : text) {
        if (lineStart && (c == u' ' || c == u'\t'))
            continue;
        lineStart = c == u'\r' || c == u'\n';
        out += c;
    }
    return out;
}

struct ReindentCase {
    const char* what;
    QString text;
    QString expected;
    // Two spaces, unless a case names another unit.
    QString unit = QStringLiteral("  ");
};

const QList<ReindentCase>& reindentCases()
{
    static const QList<ReindentCase> cases{
        {"nested elements, an end tag at the depth of its start tag",
         "<html>\n<body>\n<div>\n<p>text\n</div>\n</body>\n</html>\n",
         "<html>\n  <body>\n    <div>\n      <p>text\n    </div>\n  </body>\n</html>\n"},
        {"pre keeps its lines, its end tag's line too",
         "<div>\n<pre>\n  keep\n    this\n</pre>\n<p>x</p>\n</div>",
         "<div>\n  <pre>\n  keep\n    this\n</pre>\n  <p>x</p>\n</div>"},
        {"script, style and textarea keep their lines",
         "<head>\n<style>\n p { color: red }\n</style>\n<script>\nif (a < b) {\n  go();\n}\n"
         "</script>\n</head>\n<form>\n<textarea>\n  as typed\n</textarea>\n</form>",
         "<head>\n  <style>\n p { color: red }\n</style>\n  <script>\nif (a < b) {\n  go();\n}\n"
         "</script>\n</head>\n<form>\n  <textarea>\n  as typed\n</textarea>\n</form>"},
        {"a comment moves as its first line, its tags count for nothing",
         "<div>\n<!-- a note\n   indented inside\n<table>\n-->\n<p>x</p>\n</div>",
         "<div>\n  <!-- a note\n     indented inside\n  <table>\n  -->\n  <p>x</p>\n</div>"},
        {"mixed line ends stay, each one where it was",
         "<ul>\r\n<li>one\r<li>two\n</ul>\r\n<p>\rx\r\n",
         "<ul>\r\n  <li>one\r  <li>two\n</ul>\r\n<p>\r  x\r\n"},
        {"start tags that close an open element",
         "<table>\n<tr>\n<td>a\n<td>b\n<tr>\n<td>c\n</table>\n<p>one\n<p>two\n<dl>\n<dt>t\n"
         "<dd>d\n</dl>",
         "<table>\n  <tr>\n    <td>a\n    <td>b\n  <tr>\n    <td>c\n</table>\n<p>one\n<p>two\n"
         "<dl>\n  <dt>t\n  <dd>d\n</dl>"},
        {"a tag over several lines moves as its first line, a quoted value keeps its lines",
         "<div>\n<img src=\"a.png\"\n     alt=\"two\n  lines\">\n</div>",
         "<div>\n  <img src=\"a.png\"\n       alt=\"two\n  lines\">\n</div>"},
        {"other indentation, blank lines and lines of text",
         "<div>\n\n    <p>\n        text\n    </p>\n   \n</div>",
         "<div>\n\n  <p>\n    text\n  </p>\n   \n</div>"},
        {"an end tag that closes nothing, void elements, a tag never finished",
         "<div>\n</span>\n<br>\n<img src=x>\n<hr/>\n<p>x\n</div>\n<a href=\"b\n",
         "<div>\n  </span>\n  <br>\n  <img src=x>\n  <hr/>\n  <p>x\n</div>\n<a href=\"b\n"},
        {"tabs", "<ul>\n<li>a\n    <li>b\n</ul>", "<ul>\n\t<li>a\n\t<li>b\n</ul>",
         QStringLiteral("\t")},
        {"code and CDATA keep their lines",
         "<div>\n<?php\n  echo 1;\n?>\n<![CDATA[\n  x\n]]>\n</div>",
         "<div>\n  <?php\n  echo 1;\n?>\n  <![CDATA[\n  x\n]]>\n</div>"},
        {"a no-break space is no indentation", QStringLiteral("<div>\n\u00a0x\n</div>"),
         QStringLiteral("<div>\n  \u00a0x\n</div>")},
        {"letter case and custom elements",
         "<DIV>\n<my-card>\n<Span>x\n</SPAN>\n</My-Card>\n</div>",
         "<DIV>\n  <my-card>\n    <Span>x\n    </SPAN>\n  </My-Card>\n</div>"},
    };
    return cases;
}

TEST(Reindent, IndentsByElementDepthAndChangesNothingElse)
{
    for (const ReindentCase& c : reindentCases()) {
        const QString out = reindented(c.text, c.unit);
        EXPECT_EQ(out, c.expected) << c.what;
        EXPECT_EQ(withoutIndentation(out), withoutIndentation(c.text)) << c.what;
        // A second pass over the output must find nothing to change. This checks that the output
        // is a fixed point.
        EXPECT_TRUE(reindent(out, c.unit).isEmpty()) << c.what << ": not indented already";
    }
}

// The pages above cut into lines, mixed in random order with random line ends and
// indentation: whatever the markup around a line, only its indentation changes.
TEST(Reindent, KeepsEveryOtherCharacterOfAnyMixOfPages)
{
    QStringList lines;
    // Splits every case page at any of CR LF, CR or LF, so the pool holds all their lines without
    // their line ends.
    for (const ReindentCase& c : reindentCases())
        lines += c.text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const QStringList ends{QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
    const QStringList indents{QString(), QStringLiteral("  "), QStringLiteral("\t"),
                              QStringLiteral("     ")};
    std::mt19937 rng(28);
    for (int round = 0; round < 300; ++round) {
        QString page;
        // Each page is 40 random lines, each with a random indentation and line end, so tags open
        // and close in any order across lines.
        for (int k = 0; k < 40; ++k)
            page += indents[rng() % indents.size()] + lines[rng() % lines.size()]
                + ends[rng() % ends.size()];
        const QString out = reindented(page, QStringLiteral("  "));
        ASSERT_EQ(withoutIndentation(out), withoutIndentation(page)) << page.toStdString();
        ASSERT_TRUE(reindent(out, QStringLiteral("  ")).isEmpty()) << page.toStdString();
    }
}

TEST(Reindent, StopsDeepeningAtTheDepthLimit)
{
    QString page;
    // Nests ten more <div> elements than kMaxIndentDepth. With a one-space unit, the "x" line must
    // carry exactly kMaxIndentDepth spaces.
    for (int i = 0; i < kMaxIndentDepth + 10; ++i)
        page += QStringLiteral("<div>\n");
    page += QStringLiteral("x\n");
    const QString out = reindented(page, QStringLiteral(" "));
    EXPECT_TRUE(out.endsWith(QString(kMaxIndentDepth, u' ') + QStringLiteral("x\n")));
    EXPECT_EQ(withoutIndentation(out), withoutIndentation(page));
}

TEST(Reindent, FindsTheUnitThePageUses)
{
    struct Case {
        QString text;
        QString unit;
    };
    // The expected units show how the choice is made: two spaces when nothing is indented, and the
    // step used most between depths. In the last case four spaces beat the single five-space line,
    // and in the tab case two tab lines beat one two-space line.
    const QList<Case> cases{
        {QStringLiteral("<p>\nx\n"), QStringLiteral("  ")},
        {QStringLiteral("<ul>\n    <li>a\n        <b>\n    <li>c\n"), QStringLiteral("    ")},
        {QStringLiteral("<ul>\n  <li>a\n    <b>\n  <li>c\n"), QStringLiteral("  ")},
        {QStringLiteral("<ul>\n\t<li>a\n\t\t<b>\n  <li>c\n"), QStringLiteral("\t")},
        {QStringLiteral("<ul>\n    <li>a\n     <b>\n    <li>c\n    <li>d\n    <li>e\n"),
         QStringLiteral("    ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(indentUnitOf(c.text), c.unit) << c.text.toStdString();
}

} // namespace
} // namespace pagewick
