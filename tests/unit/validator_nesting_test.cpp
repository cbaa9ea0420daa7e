/*
 * Tests checkNesting, which reads an HTML text and returns findings of three kinds: an end tag
 * that closes nothing, a tag that closes an element while one opened inside it is still open, and
 * an element never closed. described renders each finding as "line:column message", and
 * expectFindings compares those strings for the table cases. The cases cover letter case, void
 * elements, end tags HTML lets authors leave out, comments and raw text, quoted attributes, line
 * ends and text cut off mid-tag. One test reads the finding fields directly to pin offsets,
 * lengths, and the places of the closed and still-open elements.
 */
#include "validator/nestingcheck.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// Each finding as "line:column message", the place being that of the finding's own tag.
QStringList described(const QString& text)
{
    QStringList lines;
    // The printed place is always f.tag, so for a crossing it is the tag doing the closing; in
    // "<b><i>x</b></i>" that is </b> at 1:8, after seven characters.
    for (const NestingFinding& f : checkNesting(text))
        lines
            << QStringLiteral("%1:%2 %3").arg(f.tag.line).arg(f.tag.column).arg(findingMessage(f));
    return lines;
}

// Label, input text, and every expected finding as described renders it, in checkNesting's order.
struct NestingCase {
    const char* what;
    QString text;
    QStringList findings;
};

void expectFindings(const QList<NestingCase>& cases)
{
    // The whole list is compared, so a missing, extra or reordered finding fails the case.
    for (const NestingCase& c : cases)
        EXPECT_EQ(described(c.text), c.findings) << c.what << " in: " << c.text.toStdString();
}

// Columns are 1-based: in "<div>x</div></div>" the first twelve characters precede the stray
// </div>, so it sits at 1:13.
TEST(NestingCheck, ReportsTheThreeProblemsWhereTheyAre)
{
    expectFindings({
        {"well nested", "<div><p>a <b>b</b></p></div>", {}},
        {"end tag with nothing open", "<div>x</div></div>", {"1:13 </div> closes nothing"}},
        {"end tag of an element never opened", "<p>a</span></p>", {"1:5 </span> closes nothing"}},
        {"closed across another",
         "<b><i>x</b></i>",
         {"1:8 </b> closes <b> opened at 1:1 while <i> opened at 1:4 is still open"}},
        {"never closed",
         "<div>\n<table><tr><td>x</td></tr>",
         {"1:1 <div> opened at 1:1 is never closed", "2:1 <table> opened at 2:1 is never closed"}},
        {"one finding per element crossed, in document order",
         "<div><b><i>x</div></i></b>",
         {"1:13 </div> closes <div> opened at 1:1 while <b> opened at 1:6 is still open",
          "1:13 </div> closes <div> opened at 1:1 while <i> opened at 1:9 is still open"}},
        {"an element crossed and never closed is reported once",
         "<div><span>x</div>",
         {"1:13 </div> closes <div> opened at 1:1 while <span> opened at 1:6 is still open"}},
        {"what is open at the end of the body is never closed, not crossed",
         "<html><body><div>x</body></html>",
         {"1:13 <div> opened at 1:13 is never closed"}},
        {"a heading left open under the next one",
         "<h1>a<h2>b</h2>",
         {"1:1 <h1> opened at 1:1 is never closed"}},
        {"a misspelt start tag and the end tag it leaves alone",
         "<dvi>x</div>",
         {"1:1 <dvi> opened at 1:1 is never closed", "1:7 </div> closes nothing"}},
        {"custom elements pair by name", "<my-card><x:p>a</X:P></my-card>", {}},
    });
}

// Names pair regardless of case: in "<TABLE><TR><TD>x</TABLE></TD>", </TABLE> closes the open cell
// and row with it, so the late </TD>, after 24 characters, closes nothing at 1:25.
TEST(NestingCheck, LetterCaseIsIgnoredAndMessagesUseLowerCase)
{
    expectFindings({
        {"mixed case pairs", "<DIV><Span>x</SPAN></div><P>y</p>", {}},
        {"upper-case stray end tag after a table that closed its cell",
         "<TABLE><TR><TD>x</TABLE></TD>",
         {"1:25 </td> closes nothing"}},
        {"upper-case tags crossed",
         "<B><I>x</B></I>",
         {"1:8 </b> closes <b> opened at 1:1 while <i> opened at 1:4 is still open"}},
        {"upper-case never closed", "<UL><LI>x", {"1:1 <ul> opened at 1:1 is never closed"}},
    });
}

// Void elements are never held open, so their end tags are stray: "<p>a<br>" is eight characters,
// putting </br> at 1:9.
TEST(NestingCheck, VoidElementsNeverNeedClosing)
{
    expectFindings({
        {"every void element",
         "<div><br><img src=a.gif><hr><meta><link><input><area><base><col><param><wbr><embed>"
         "<source><track><frame><basefont><isindex></div>",
         {}},
        {"an end tag of a void element closes nothing",
         "<p>a<br></br></p>",
         {"1:9 </br> closes nothing"}},
    });
}

// A start tag can imply the close of an open element; in "<p><div>x</div></p>" the <div> closes
// the paragraph, leaving </p> at column 16 with nothing to close.
TEST(NestingCheck, EndTagsThatHtmlLetsTheAuthorLeaveOutAreClosedWhereHtmlClosesThem)
{
    expectFindings({
        {"a new list item closes the open one", "<ul><li>a<li>b<li>c</ul>", {}},
        {"a block closes an open paragraph",
         "<p>a<p>b<div>c</div><p>d<table><tr><td>e</table><p>f<ul><li>g</ul><h1>h</h1>",
         {}},
        {"definition terms and descriptions", "<dl><dt>a<dd>b<dt>c<dd>d</dl>", {}},
        {"cells and rows", "<table><tr><td>a<td>b<tr><th>c<td>d</table>", {}},
        {"table sections",
         "<table><colgroup><col><col><thead><tr><th>h<tbody><tr><td>b<tfoot><tr><td>f</table>",
         {}},
        {"options", "<select><option>a<option>b<optgroup label=x><option>c</select>", {}},
        {"the page's own frame", "<html><head><title>t</title><body><p>x</html>", {}},
        {"an end tag of the parent closes them", "<div><p>a</div><ul><li>b</ul>", {}},
        {"a nested list keeps its parent item open", "<ul><li>a<ul><li>b</ul><li>c</ul>", {}},
        {"a paragraph in a cell stays in the cell", "<p>a</p><table><tr><td><p>b<td>c</table>", {}},
        {"a list item closes an open paragraph", "<p>a<li>b", {}},
        {"an end tag of a paragraph with none open closes nothing",
         "<p><div>x</div></p>",
         {"1:16 </p> closes nothing"}},
    });
}

TEST(NestingCheck, AStartTagThatClosesAnElementAcrossAnotherSaysSo)
{
    // A finding is reported at the start tag when it closes an element that still has another open
    // inside it; the second <li> follows twelve characters, so it is at 1:13.
    expectFindings({
        {"list item across bold",
         "<ul><li><b>a<li>b</b></ul>",
         {"1:13 <li> closes <li> opened at 1:5 while <b> opened at 1:9 is still open"}},
        {"list item across a division",
         "<ul><li><div>a<li>b</ul>",
         {"1:15 <li> closes <li> opened at 1:5 while <div> opened at 1:9 is still open"}},
        {"block across an inline element in a paragraph",
         "<p><span>x<div>y</div></span>",
         {"1:11 <div> closes <p> opened at 1:1 while <span> opened at 1:4 is still open"}},
        {"cell across bold",
         "<table><tr><td><b>x<td>y</table>",
         {"1:20 <td> closes <td> opened at 1:12 while <b> opened at 1:16 is still open"}},
    });
}

TEST(NestingCheck, CommentsDeclarationsAndRawTextHoldNoTags)
{
    // Comments, declarations, processing instructions, CDATA, and the content of script, style,
    // title and textarea hold no tags; a script left open is still reported at its start tag, and
    // a "<" not followed by a name counts as text.
    expectFindings({
        {"comment", "<div><!-- </div> <p> --></div>", {}},
        {"empty comments", "<div><!--><!---></div>", {}},
        {"conditional comment", "<!--[if IE]><div><![endif]--><p>x", {}},
        {"doctype and processing instructions",
         "<?xml version=\"1.0\"?><!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><p>x",
         {}},
        {"processing instruction holding a greater-than sign", "<?php if ($a > $b) ?><p>x", {}},
        {"CDATA", "<div><![CDATA[</div><b>]]></div>", {}},
        {"script",
         "<script type=\"text/javascript\">\nif (a<b) document.write('<div></p>');\n</script>",
         {}},
        {"script end tag in capitals", "<SCRIPT>x = '<b>';</Script ><p>y", {}},
        {"style", "<style>p > b { color: red }</style>", {}},
        {"textarea and title", "<title>a <b> title</title><textarea><i></textarea>", {}},
        {"script never closed",
         "<p>x\n<script>var a = '</div>';",
         {"2:1 <script> opened at 2:1 is never closed"}},
        {"a less-than sign in the text", "<p>a < b and 1<2 </p>", {}},
    });
}

TEST(NestingCheck, AttributesAreReadAsHtmlReadsThem)
{
    // A ">" or "</a>" inside quotes does not end the tag; a "/>" closes the element, but a slash
    // ending an unquoted value belongs to the value.
    expectFindings({
        {"greater-than signs in quoted values",
         "<a title=\"a > b\" href='x>y' onclick=\"f('</a>')\">z</a>",
         {}},
        {"self-closing tags close", "<div/><span />x<p/>", {}},
        {"a slash ending an unquoted value is part of the value", "<a href=x/>y</a>", {}},
        {"attributes over several lines",
         "<table\r\n border=\"1\"\r\n>x",
         {"1:1 <table> opened at 1:1 is never closed"}},
    });
}

TEST(NestingCheck, LinesEndAtCrLfLfAndALoneCrAndColumnsCountCharacters)
{
    expectFindings({
        {"mixed line ends",
         "<div>\r\n<b>\n<i>\r</b></i>\r\n</div>",
         {"4:1 </b> closes <b> opened at 2:1 while <i> opened at 3:1 is still open"}},
        {"a blank line of each kind", "\r\r\n\n\r</p>", {"5:1 </p> closes nothing"}},
        {"a tab, an accented letter and a surrogate pair are one column each",
         "\t\u00e9\U0001F600</p>",
         {"1:4 </p> closes nothing"}},
    });
}

TEST(NestingCheck, FindingsCarryTheTagsOffsetAndLengthInTheExactText)
{
    const QString text = "a\r\n<b title=\"x>y\">z</i></b>\r\n<table\r\n border=1>";
    const QList<NestingFinding> findings = checkNesting(text);
    ASSERT_EQ(findings.size(), 2);

    EXPECT_EQ(findings[0].problem, NestingProblem::UnopenedEndTag);
    EXPECT_EQ(findings[0].tag.offset, text.indexOf("</i>"));
    EXPECT_EQ(findings[0].tag.length, 4);
    EXPECT_EQ(findings[0].tag.name, "i");
    EXPECT_TRUE(findings[0].tag.endTag);
    EXPECT_EQ(findings[0].tag.line, 2);
    EXPECT_EQ(findings[0].tag.column, 17);

    EXPECT_EQ(findings[1].problem, NestingProblem::UnclosedElement);
    EXPECT_EQ(findings[1].tag.offset, text.indexOf("<table"));
    // A cut-off start tag runs to the end of the text, including the line ends inside it.
    EXPECT_EQ(findings[1].tag.length, text.size() - text.indexOf("<table"));
    EXPECT_EQ(findings[1].tag.line, 3);

    // The crossing carries three places: </b> doing the closing, <b> at offset 0 with length 3,
    // and <i> at 2:2 after the space.
    const QString crossed = "<b>\r\n <i>x</b></i>";
    const QList<NestingFinding> one = checkNesting(crossed);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].tag.offset, crossed.indexOf("</b>"));
    EXPECT_EQ(one[0].closed.offset, 0);
    EXPECT_EQ(one[0].closed.length, 3);
    EXPECT_EQ(one[0].stillOpen.offset, crossed.indexOf("<i>"));
    EXPECT_EQ(one[0].stillOpen.line, 2);
    EXPECT_EQ(one[0].stillOpen.column, 2);
}

TEST(NestingCheck, TextThatEndsInsideATagOrHoldsNoMarkupIsQuiet)
{
    // A tag cut off by the end of the text, or an unterminated comment, produces no finding; even
    // the <p> opened before "<!--" goes unreported.
    expectFindings({
        {"empty", "", {}},
        {"plain text", "just words\r\n", {}},
        {"a lone less-than sign at the end", "<div></div><", {}},
        {"a tag cut off by the end of the text", "<div></div><span class=\"x", {}},
        {"an end tag cut off", "<div></div></div", {}},
        {"an unterminated comment hides the rest", "<p>x<!-- </div>", {}},
    });
}

} // namespace
} // namespace pagewick
