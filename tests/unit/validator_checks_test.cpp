/*
 * Tests the validator's single checks by running each on a short text and comparing the list of
 * report entries it returns with exact expected strings. Table cases go through expectEntries,
 * which runs each check with its own NullProgress and labels any failure with the case name and
 * input. openSurplus and closeSurplus build the paired-tag messages, so the expectations follow
 * one wording. The runAllChecks tests pin the order in which entries from different steps appear.
 * The last test runs the whole validator over the new-page template and expects the report's
 * no-errors text.
 */
#include "validator/checks.h"
#include "validator/report.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include "workspace/newpage.h"

namespace pagewick {
namespace {

// One table row: a label for failure output, the check under test, its input and the exact entries
// expected in order; an empty list means the check must report nothing.
struct CheckCase {
    const char* name;
    CheckFunction check;
    QString text;
    QStringList entries;
};

void expectEntries(const QList<CheckCase>& cases)
{
    for (const CheckCase& c : cases) {
        // Each case gets its own sink, so no case sees progress state left by an earlier one.
        NullProgress progress;
        // The whole list is compared, so both the wording and the order of entries must match.
        EXPECT_EQ(c.check(c.text, progress), c.entries)
            << c.name << " on: " << c.text.toStdString();
    }
}

QString openSurplus(const QString& tag, int n)
{
    return "I found " + QString::number(n) + " <" + tag + "> open tag(s) without a close tag </"
        + tag + ">";
}

QString closeSurplus(const QString& tag, int n)
{
    return "I found " + QString::number(n) + " </" + tag + "> close tag(s) without an open tag <"
        + tag + ">";
}

// A page holding each structural pair once, so %1 carries body content and only the inserted
// markup can produce entries.
const QString kSkeleton
    = QStringLiteral("<html><head><title>t</title></head><body>%1</body></html>");

TEST(StructureChecks, ReportMissingOrSurplusTags)
{
    // Shared tail of the angle-bracket entry, which reads "Difference: You have N < sign(s) and M"
    // followed by this text; "a < b <p>" holds two < and one >, giving N = 2 and M = 1.
    const QString kTagDifference
        = " > sign(s)...you either forgot to enclose your tags between <...> or you're trying to "
          "enter a text with the < or > signs instead of the special characters &lt;(less then) "
          "and &gt;(greater then)...";
    expectEntries({
        // Capitals, mixed case and attributes after a space all count.
        {"html tags",
         checkHtmlTags,
         "<HTML lang=en><Head><TITLE>x</Title></HEAD><BODY></BODY></html>",
         {}},
        {"head tags",
         checkHeadTags,
         "<HTML lang=en><Head><TITLE>x</Title></HEAD><BODY></BODY></html>",
         {}},
        {"title tags",
         checkTitleTags,
         "<HTML lang=en><Head><TITLE>x</Title></HEAD><BODY></BODY></html>",
         {}},
        {"body tags",
         checkBodyTags,
         "<HTML lang=en><Head><TITLE>x</Title></HEAD><BODY></BODY></html>",
         {}},
        // A line break or a tab after the name does not open the tag.
        {"html tags",
         checkHtmlTags,
         "<html\r\nlang=en><body></body></html>",
         {"<html> open tag is missing...."}},
        {"body tags", checkBodyTags, "<body\tclass=x></body>", {"<body> open tag is missing...."}},
        {"html tags", checkHtmlTags, "<html><body></body>", {"</html> close tag is missing...."}},
        {"head tags",
         checkHeadTags,
         "<header></header> words",
         {"<head></head> open and close tags are missing..."}},
        {"title tags",
         checkTitleTags,
         "<titles>t</titles>",
         {"<title></title> open and close tags are missing..."}},
        {"body tags",
         checkBodyTags,
         "<body><body></body>",
         {"?\?<body></body> You have 2 open tag(s) and 1 close tag(s).Please insert a single "
          "<body></body> nest..."}},
        {"body tags",
         checkBodyTags,
         "<body></body></body>",
         {"?\?<body></body> You have 1 open tag(s) and 2 close tag(s).Please insert a single "
          "<body></body> nest..."}},
        // A missing tag is named only where the other one stands once; otherwise the counts.
        {"body tags",
         checkBodyTags,
         "</body></body>",
         {"?\?<body></body> You have 0 open tag(s) and 2 close tag(s).Please insert a single "
          "<body></body> nest..."}},
        {"html tags",
         checkHtmlTags,
         "<html><html>",
         {"?\?<html></html> You have 2 open tag(s) and 0 close tag(s).Please insert a single "
          "<html></html> nest..."}},
        // Forms inside comments count like any others.
        {"body tags",
         checkBodyTags,
         "<!-- <body> --><body></body>",
         {"?\?<body></body> You have 2 open tag(s) and 1 close tag(s).Please insert a single "
          "<body></body> nest..."}},
        // Order is not examined.
        {"title tags", checkTitleTags, "</title>x<title>", {}},
        // Closing tags ending at the very last character count.
        {"html tags", checkHtmlTags, "<html><body>x</body></html>", {}},
        {"body tags", checkBodyTags, "<html><body>x</body></html>", {}},
        {"angle brackets",
         checkAngleBrackets,
         "a < b <p>",
         {"Difference: You have 2 < sign(s) and 1" + kTagDifference}},
        {"angle brackets",
         checkAngleBrackets,
         "x --> y",
         {"Difference: You have 0 < sign(s) and 1" + kTagDifference}},
        {"angle brackets", checkAngleBrackets, "<!-->", {}},
        // An opener directly followed by ">" is both an opener and a closer.
        {"comments", checkComments, "<!-->", {}},
        {"comments",
         checkComments,
         "<!-- a --> -->",
         {"I found 1 --> (comment)close tag(s) without an open tag <!--"}},
        {"comments",
         checkComments,
         "<!-- <!-- <!-- -->",
         {"I found 2 <!-- (comment)open tag(s) without a close tag -->"}},
    });
}

// None of the four structural tags appear, so each structural check gives its both-missing entry,
// listed html, head, title, body; with no < or > in the text, the bracket, paired and comment
// checks add nothing.
TEST(StructureChecks, TextWithoutStructureGetsFourBothMissingEntriesInOrder)
{
    NullProgress progress;
    EXPECT_EQ(runAllChecks(QStringLiteral("just some words, no markup at all"), progress),
              QStringList({"<html></html> open and close tags are missing...",
                           "<head></head> open and close tags are missing...",
                           "<title></title> open and close tags are missing...",
                           "<body></body> open and close tags are missing..."}));
}

TEST(PairedChecks, ReportOpenAndCloseSurpluses)
{
    // Letter case is ignored when counting: "<b>x</b></b></B>" has one open and three closes,
    // hence closeSurplus("b", 2); "<a\nhref=x>" is not an opener, leaving its </a> unmatched.
    expectEntries({
        {"one-letter tags", checkOneLetterTags, "<p>a<p>b</p>", {openSurplus("p", 1)}},
        {"one-letter tags", checkOneLetterTags, "<b>x</b></b></B>", {closeSurplus("b", 2)}},
        {"one-letter tags", checkOneLetterTags, "<a href=x>y</a>", {}},
        {"one-letter tags", checkOneLetterTags, "<a\nhref=x>y</a>", {closeSurplus("a", 1)}},
        {"one-letter tags", checkOneLetterTags, "</p>x<p>", {}},
        {"one-letter tags", checkOneLetterTags, "<!-- <b> -->", {openSurplus("b", 1)}},
        {"one-letter tags", checkOneLetterTags, "x<tt>y</tt><b>z</b>", {}},
        {"two-letter tags",
         checkTwoLetterTags,
         "<td><td></td><tr>",
         {openSurplus("td", 1), openSurplus("tr", 1)}},
        {"five-letter tags", checkFiveLetterTags, "<TABLE border=1>x</table>", {}},
        // Names that merely begin with a listed name are other elements.
        {"one-letter tags",
         checkOneLetterTags,
         "<br><hr><img src=x><pre></pre><ul></ul><samp><small><span>",
         {}},
        {"two-letter tags", checkTwoLetterTags, "<thead><embed src=x><dir><h1/>", {}},
        {"six-letter tags", checkSixLetterTags, "<noscript></noscript>", {}},
        {"ten-letter tags", checkTenLetterTags, "</blockquote>", {closeSurplus("blockquote", 1)}},
    });
}

// Within one check, entries follow the check's own list of names rather than the text's order:
// "<dd><tt><ul><dl>" comes back as dl, ul, tt, dd.
TEST(PairedChecks, ListEntriesInTheGroupsOwnOrder)
{
    expectEntries({
        {"two-letter tags",
         checkTwoLetterTags,
         "<dd><tt><ul><dl>",
         {openSurplus("dl", 1), openSurplus("ul", 1), openSurplus("tt", 1), openSurplus("dd", 1)}},
        {"three-letter tags",
         checkThreeLetterTags,
         "</sup></sub></var>",
         {closeSurplus("var", 1), closeSurplus("sub", 1), closeSurplus("sup", 1)}},
        {"eight-letter tags",
         checkEightLetterTags,
         "<frameset><noframes>",
         {openSurplus("noframes", 1), openSurplus("frameset", 1)}},
    });
}

TEST(PairedChecks, EntriesFollowStepOrderAcrossChecks)
{
    NullProgress progress;
    // The skeleton's pairs are balanced and add nothing; the one-letter step's p comes before the
    // two-letter step's h1, and "<!--x>" lacks "-->", so the comment step's entry comes last.
    EXPECT_EQ(runAllChecks(kSkeleton.arg("<h1>x<p>y<!--x>"), progress),
              QStringList({openSurplus("p", 1), openSurplus("h1", 1),
                           "I found 1 <!-- (comment)open tag(s) without a close tag -->"}));
}

// Whatever the new-page template holds must pass every step, since any entry would replace the
// no-errors text in the report.
TEST(ValidatorRun, TheNewPageTemplateHasNoErrors)
{
    const QString page = newPageTemplate();
    NullProgress progress;
    EXPECT_EQ(buildReport(runAllChecks(page, progress)), QStringLiteral("No errors detected..."));
}

} // namespace
} // namespace pagewick
