#include "validator/checks.h"
#include "validator/report.h"

#include "unit/validator_qtprinters.h"

#include <gtest/gtest.h>

#include "workspace/newpage.h"

namespace pagewick {
namespace {

struct CheckCase {
    const char* name;
    CheckFunction check;
    QString text;
    QStringList entries;
};

void ExpectEntries(const QList<CheckCase>& cases)
{
    for (const CheckCase& c : cases) {
        NullProgress progress;
        EXPECT_EQ(c.check(c.text, progress), c.entries)
            << c.name << " on: " << c.text.toStdString();
    }
}

QString OpenSurplus(const QString& tag, int n)
{
    return "I found " + QString::number(n) + " <" + tag + "> open tag(s) without a close tag </"
           + tag + ">";
}

QString CloseSurplus(const QString& tag, int n)
{
    return "I found " + QString::number(n) + " </" + tag + "> close tag(s) without an open tag <"
           + tag + ">";
}

const QString kSkeleton = QStringLiteral(
    "<html><head><title>t</title></head><body>%1</body></html>");

TEST(StructureChecks, ReportMissingOrSurplusTags)
{
    const QString kTagDifference =
        " > sign(s)...you either forgot to enclose your tags between <...> or you're trying to "
        "enter a text with the < or > signs instead of the special characters &lt;(less then) "
        "and &gt;(greater then)...";
    ExpectEntries({
        // Capitals, mixed case and attributes after a space all count.
        {"cHTML", cHTML, "<HTML lang=en><Head><TITLE>x</Title></HEAD><BODY></BODY></html>", {}},
        {"cHEAD", cHEAD, "<HTML lang=en><Head><TITLE>x</Title></HEAD><BODY></BODY></html>", {}},
        {"cTITLE", cTITLE, "<HTML lang=en><Head><TITLE>x</Title></HEAD><BODY></BODY></html>", {}},
        {"cBODY", cBODY, "<HTML lang=en><Head><TITLE>x</Title></HEAD><BODY></BODY></html>", {}},
        // A line break or a tab after the name does not open the tag.
        {"cHTML", cHTML, "<html\r\nlang=en><body></body></html>", {"<html> open tag is missing...."}},
        {"cBODY", cBODY, "<body\tclass=x></body>", {"<body> open tag is missing...."}},
        {"cHTML", cHTML, "<html><body></body>", {"</html> close tag is missing...."}},
        {"cHEAD", cHEAD, "<header></header> words", {"<head></head> open and close tags are missing..."}},
        {"cTITLE", cTITLE, "<titles>t</titles>", {"<title></title> open and close tags are missing..."}},
        {"cBODY", cBODY, "<body><body></body>",
         {"?\?<body></body> You have 2 open tag(s) and 1 close tag(s).Please insert a single "
          "<body></body> nest..."}},
        {"cBODY", cBODY, "<body></body></body>",
         {"?\?<body></body> You have 1 open tag(s) and 2 close tag(s).Please insert a single "
          "<body></body> nest..."}},
        // Forms inside comments count like any others.
        {"cBODY", cBODY, "<!-- <body> --><body></body>",
         {"?\?<body></body> You have 2 open tag(s) and 1 close tag(s).Please insert a single "
          "<body></body> nest..."}},
        // Order is not examined.
        {"cTITLE", cTITLE, "</title>x<title>", {}},
        // Closing tags ending at the very last character count.
        {"cHTML", cHTML, "<html><body>x</body></html>", {}},
        {"cBODY", cBODY, "<html><body>x</body></html>", {}},
        {"cTag", cTag, "a < b <p>", {"Difference: You have 2 < sign(s) and 1" + kTagDifference}},
        {"cTag", cTag, "x --> y", {"Difference: You have 0 < sign(s) and 1" + kTagDifference}},
        {"cTag", cTag, "<!-->", {}},
        // An opener directly followed by ">" is both an opener and a closer.
        {"cCom", cCom, "<!-->", {}},
        {"cCom", cCom, "<!-- a --> -->",
         {"I found 1 --> (comment)close tag(s) without an open tag <!--"}},
        {"cCom", cCom, "<!-- <!-- <!-- -->",
         {"I found 2 <!-- (comment)open tag(s) without a close tag -->"}},
    });
}

TEST(StructureChecks, TextWithoutStructureGetsFourBothMissingEntriesInOrder)
{
    NullProgress progress;
    EXPECT_EQ(RunAllChecks(QStringLiteral("just some words, no markup at all"), progress),
              QStringList({"<html></html> open and close tags are missing...",
                           "<head></head> open and close tags are missing...",
                           "<title></title> open and close tags are missing...",
                           "<body></body> open and close tags are missing..."}));
}

TEST(PairedChecks, ReportOpenAndCloseSurpluses)
{
    ExpectEntries({
        {"cOne", cOne, "<p>a<p>b</p>", {OpenSurplus("p", 1)}},
        {"cOne", cOne, "<b>x</b></b></B>", {CloseSurplus("b", 2)}},
        {"cOne", cOne, "<a href=x>y</a>", {}},
        {"cOne", cOne, "<a\nhref=x>y</a>", {CloseSurplus("a", 1)}},
        {"cOne", cOne, "</p>x<p>", {}},
        {"cOne", cOne, "<!-- <b> -->", {OpenSurplus("b", 1)}},
        {"cOne", cOne, "x<tt>y</tt><b>z</b>", {}},
        {"cTwo", cTwo, "<td><td></td><tr>", {OpenSurplus("td", 1), OpenSurplus("tr", 1)}},
        {"cFive", cFive, "<TABLE border=1>x</table>", {}},
        // Names that merely begin with a listed name are other elements.
        {"cOne", cOne, "<br><hr><img src=x><pre></pre><ul></ul><samp><small><span>", {}},
        {"cTwo", cTwo, "<thead><embed src=x><dir><h1/>", {}},
        {"cSix", cSix, "<noscript></noscript>", {}},
        {"cTen", cTen, "</blockquote>", {CloseSurplus("blockquote", 1)}},
    });
}

TEST(PairedChecks, ListEntriesInTheGroupsOwnOrder)
{
    ExpectEntries({
        {"cTwo", cTwo, "<dd><tt><ul><dl>", {OpenSurplus("dl", 1), OpenSurplus("ul", 1),
                                            OpenSurplus("tt", 1), OpenSurplus("dd", 1)}},
        {"cThree", cThree, "</sup></sub></var>", {CloseSurplus("var", 1), CloseSurplus("sub", 1),
                                                  CloseSurplus("sup", 1)}},
        {"cEight", cEight, "<frameset><noframes>",
         {OpenSurplus("noframes", 1), OpenSurplus("frameset", 1)}},
    });
}

TEST(PairedChecks, EntriesFollowStepOrderAcrossChecks)
{
    NullProgress progress;
    EXPECT_EQ(RunAllChecks(kSkeleton.arg("<h1>x<p>y<!--x>"), progress),
              QStringList({OpenSurplus("p", 1), OpenSurplus("h1", 1),
                           "I found 1 <!-- (comment)open tag(s) without a close tag -->"}));
}

TEST(ValidatorRun, TheNewPageTemplateHasNoErrors)
{
    const QString page = NewPageTemplate();
    NullProgress progress;
    EXPECT_EQ(BuildReport(RunAllChecks(page, progress)), QStringLiteral("No errors detected..."));
}

} // namespace
} // namespace pagewick
