/*
 * Exercises scanPage and scanStyleSheet, which return link references that carry a decoded target
 * and the offset and length of that target in the text as written. described() pairs each target
 * with the slice of text at its place, so a single string checks both the decoding and the
 * position. Table-driven cases stream their label into any failure message. Further tests check
 * the ids and anchor names that scanPage collects, and that unclosed markup at the end of a text
 * keeps the links before it and stays within the text.
 */
#include "site/linkscan.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// Each link as "target @ what the text holds at its place".
QStringList described(const QString& text, const QList<LinkReference>& links)
{
    QStringList out;
    for (const LinkReference& link : links)
        out << link.target + QStringLiteral(" @ ") + text.mid(link.offset, link.length);
    return out;
}

// One table row: a label for failures, the input text, and the expected links in order.
struct ScanCase {
    const char* what;
    QString text;
    QStringList links;
};

TEST(LinkScan, FindsTheTargetsOfPagesWhereTheyStand)
{
    // Expected links appear in text order, across attributes and tags alike.
    const QList<ScanCase> cases = {
        {"every attribute that names a file",
         R"(<a href="a.htm">x</a><img src='b.png'><form action=c.cgi></form>)"
         R"(<video poster="d.jpg"></video><object data="e.swf"></object>)"
         R"(<body background="f.gif"><img lowsrc="g.gif" dynsrc="h.avi">)",
         {"a.htm @ a.htm", "b.png @ b.png", "c.cgi @ c.cgi", "d.jpg @ d.jpg", "e.swf @ e.swf",
          "f.gif @ f.gif", "g.gif @ g.gif", "h.avi @ h.avi"}},
        {"attribute names in any case, spaces around the value and the =",
         "<A HREF = \" a.htm \" SRC=b.png>",
         {"a.htm @ a.htm", "b.png @ b.png"}},
        {"character references decoded, the place is the text as written",
         R"(<a href="x.htm?a=1&amp;b=2">)"
         R"(<a href="caf&eacute;.htm"><a href="&#x61;.htm">)",
         {"x.htm?a=1&b=2 @ x.htm?a=1&amp;b=2", "café.htm @ caf&eacute;.htm", "a.htm @ &#x61;.htm"}},
        {"an empty value is no link", R"(<a href="">x</a><a href="  ">y</a>)", {}},
        {"a > inside a quoted value does not end the tag",
         R"(<a title="a > b" href="a.htm">)",
         {"a.htm @ a.htm"}},
        {"every candidate of a srcset list, descriptors left out",
         R"(<img srcset="s.jpg 480w, m.jpg 800w,l.jpg 1080w">)"
         R"(<img srcset=" a.png, b.png 2x ">)",
         {"s.jpg @ s.jpg", "m.jpg @ m.jpg", "l.jpg @ l.jpg", "a.png @ a.png", "b.png @ b.png"}},
        {"comments, declarations, scripts, titles and text areas are skipped",
         "<!-- <a href=\"c.htm\"> --><!DOCTYPE html><title><a href=t.htm></title>"
         "<script>document.write('<img src=\"s.png\">')</script>"
         "<textarea><a href=\"ta.htm\"></textarea><a href=\"after.htm\">",
         {"after.htm @ after.htm"}},
        {"a script's end tag in other letter case ends it",
         R"(<SCRIPT>x = "<a href='no.htm'>"</Script><a href="yes.htm">)",
         {"yes.htm @ yes.htm"}},
        {"url() of style blocks and style attributes",
         "<style>body { background: url(bg.png) } p { background: URL( 'p.png' ) }</style>"
         R"x(<div style="background:url(&quot;d.png&quot;)">)x",
         {"bg.png @ bg.png", "p.png @ p.png", "d.png @ d.png"}},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(described(c.text, scanPage(c.text).links), c.links) << c.what;
}

TEST(LinkScan, FindsTheTargetsOfStyleSheets)
{
    // In the escapes case, `\61 ` decodes to a and its trailing space is taken as part of the
    // escape, while the place still spans the raw escape text.
    const QList<ScanCase> cases = {
        {"url() with and without quotes",
         "a { background: url(a.png) } b { background: url( \"b.png\" ) } c { src: url('c.woff') }",
         {"a.png @ a.png", "b.png @ b.png", "c.woff @ c.woff"}},
        {"@import with a string or url()",
         "@import \"one.css\";\n@IMPORT 'two.css' screen;\n@import url(three.css);",
         {"one.css @ one.css", "two.css @ two.css", "three.css @ three.css"}},
        {"comments and strings are not read for links",
         "/* url(no.png) */ a::before { content: \"url(no2.png)\" } b { background: url(yes.png) }",
         {"yes.png @ yes.png"}},
        {"escapes are decoded",
         R"(a { background: url(my\ file.png) } b { background: url("\61 .png") })",
         {"my file.png @ my\\ file.png", "a.png @ \\61 .png"}},
        {"names that end in url are not url()", "a { --myurl(x.png) } b { x: url() }", {}},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(described(c.text, scanStyleSheet(c.text)), c.links) << c.what;
}

TEST(LinkScan, CollectsIdsAndAnchorNames)
{
    const ScannedPage page = scanPage(QStringLiteral(
        R"(<h1 id="top-&amp;-tail">x</h1><a name="old">y</a><map name="not-an-anchor"></map>)"
        R"(<!-- <p id="commented"> --><P ID=upper>z</P><div id="">e</div>)"));
    // A name on map and an empty id are left out, as is an id inside a comment. The character
    // reference in the first id is decoded.
    EXPECT_EQ(page.anchors,
              QSet<QString>(
                  {QStringLiteral("top-&-tail"), QStringLiteral("old"), QStringLiteral("upper")}));
}

TEST(LinkScan, UnclosedMarkupAtTheEndLosesNothingBeforeIt)
{
    // The last tail is a bare `<`.
    for (const QString& tail : {QStringLiteral("<a href=\"x.htm"), QStringLiteral("<!-- open"),
                                QStringLiteral("<style>a { background: url(\"u.png"),
                                QStringLiteral("<img srcset=\"a.png 1x,"), QStringLiteral("<")}) {
        // Each text starts with one complete link, so the link before the unclosed markup must
        // still come first.
        const QString text = QStringLiteral("<a href=\"first.htm\">") + tail;
        const QList<LinkReference> links = scanPage(text).links;
        ASSERT_FALSE(links.isEmpty()) << tail.toStdString();
        EXPECT_EQ(links.first().target, QStringLiteral("first.htm")) << tail.toStdString();
        // No reference may end past the text, even when its value is cut off.
        for (const LinkReference& link : links)
            EXPECT_LE(link.offset + link.length, text.size()) << tail.toStdString();
    }
}

} // namespace
} // namespace pagewick
