/*
 * Checks the dialog markup builders. buildComment, buildRule, buildLink and buildParagraph each
 * take their fields as one aggregate and return markup, compared character for character. The
 * lists offered by the link and paragraph dialogs are also checked. So is the 100-row special
 * character table, with entityForRow mapping a row counted from 1 to its entity.
 */
#include "markup/basictags.h"
#include "markup/specialcharacters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

struct BuilderCase {
    const char* what;
    QString built;
    QString expected;
};

// Passes the fields in the order buildLink's aggregate takes them: anchor name, URL type, address,
// target, link text.
QString link(QString anchorName, QString urlType, QString address, QString target, QString linkText)
{
    return buildLink({std::move(anchorName), std::move(urlType), std::move(address),
                      std::move(target), std::move(linkText)});
}

QString paragraph(ParagraphKind kind, QString align, QString colour, QString text)
{
    return buildParagraph({kind, std::move(align), std::move(colour), std::move(text)});
}

TEST(MarkupBuilders, FieldsBecomeExactlyTheMarkupOfTheirFormula)
{
    using K = ParagraphKind;
    // Fields go in as typed, never escaped or checked, so a quote in a link's name lands inside
    // the attribute. href is the URL type joined to the address: "#" and "part2" give "#part2". An
    // empty rule defaults to size "2" and colour Black. A simple paragraph wraps its text in CR LF
    // pairs. A preformatted one drops the alignment and adds a final CR LF, and the default
    // paragraph is preformatted in Aqua.
    const BuilderCase cases[] = {
        {"empty comment: the two markers back to back", buildComment({}), "<!--  -->"},
        {"comment over two lines keeps its line break", buildComment({"first\r\nsecond"}),
         "<!-- first\r\nsecond -->"},
        {"comment text is not escaped", buildComment({"<b>\"x\" & y</b>"}),
         "<!-- <b>\"x\" & y</b> -->"},
        {"default rule", buildRule({}), "<hr size=\"2\" style=\"color: Black\">"},
        {"rule size is not checked", buildRule({"thick", "Red"}),
         "<hr size=\"thick\" style=\"color: Red\">"},
        {"rule with an empty size", buildRule({"", "Navy"}),
         "<hr size=\"\" style=\"color: Navy\">"},
        {"link with every box empty writes every attribute", buildLink({}),
         "<a name=\"\" href=\"http://\" target=\"_blank\"></a>"},
        {"link fields in their places", link("top", "https://", "example.org/a?b=1", "_self", "Go"),
         "<a name=\"top\" href=\"https://example.org/a?b=1\" target=\"_self\">Go</a>"},
        {"link inside the page: # joined to the fragment", link("", "#", "part2", "_top", "Part"),
         "<a name=\"\" href=\"#part2\" target=\"_top\">Part</a>"},
        {"link with an empty custom target", link("", "mailto:", "me@example.org", "", "Mail"),
         "<a name=\"\" href=\"mailto:me@example.org\" target=\"\">Mail</a>"},
        {"link quotes and markup as typed",
         link("a\"b", "http://", "x\"y", "t\"", "<i>\"said\"</i>"),
         "<a name=\"a\"b\" href=\"http://x\"y\" target=\"t\"\"><i>\"said\"</i></a>"},
        {"simple paragraph, empty, defaults", paragraph(K::Simple, "left", "Aqua", ""),
         "<p align=\"left\" style=\"color: Aqua\">\r\n\r\n</p>"},
        {"simple paragraph with its alignment", paragraph(K::Simple, "center", "Red", "one\r\ntwo"),
         "<p align=\"center\" style=\"color: Red\">\r\none\r\ntwo\r\n</p>"},
        {"default paragraph is preformatted and ends with a line break", buildParagraph({}),
         "<pre style=\"color: Aqua\">\r\n\r\n</pre>\r\n"},
        {"preformatted ignores the alignment",
         paragraph(K::Preformatted, "right", "Teal", "  a  <b>\"q\"</b>"),
         "<pre style=\"color: Teal\">\r\n  a  <b>\"q\"</b>\r\n</pre>\r\n"},
    };
    // Compared as std::string so a failure prints both texts in full.
    for (const BuilderCase& c : cases)
        EXPECT_EQ(c.built.toStdString(), c.expected.toStdString()) << c.what;
}

TEST(MarkupBuilders, ListsOfTheLinkAndParagraphDialogs)
{
    EXPECT_EQ(linkTypes(),
              (QStringList{"http://", "https://", "mailto:", "ftp://", "file:///", "gopher://",
                           "news:", "telnet://", "wais://", "#"}));
    EXPECT_EQ(linkTargets(), (QStringList{"_blank", "_self", "_parent", "_top"}));
    EXPECT_EQ(paragraphAlignments(), (QStringList{"left", "center", "right"}));
}

TEST(SpecialCharacters, HundredRowsOfCharacterAndEntity)
{
    // The entities in row order; rows 6 to 100 show U+00A1..U+00FF, "²" before "±".
    const char* entities[] = {
        "&quot;",   "&amp;",    "&gt;",     "&lt;",     "&nbsp;",   "&iexcl;",  "&cent;",
        "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",   "&uml;",    "&copy;",
        "&ordf;",   "&laquo;",  "&not;",    "&shy;",    "&reg;",    "&macr;",   "&deg;",
        "&sup2;",   "&plusmn;", "&sup3;",   "&acute;",  "&micro;",  "&para;",   "&middot;",
        "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;",
        "&iquest;", "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",
        "&AElig;",  "&Ccedil;", "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;",
        "&Iacute;", "&Icirc;",  "&Iuml;",   "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;",
        "&Ocirc;",  "&Otilde;", "&Ouml;",   "&times;",  "&Oslash;", "&Ugrave;", "&Uacute;",
        "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",  "&agrave;", "&aacute;",
        "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;", "&egrave;",
        "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",
        "&eth;",    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",
        "&divide;", "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;",
        "&thorn;",  "&yuml;",
    };
    // The first five rows show quote, ampersand, ">", "<" and "-" for the &nbsp; row. 0xA1..0xFF
    // adds 95 more, making 100. 0xB1 and 0xB2 are swapped, so row 22 shows "²" and row 23 "±",
    // matching &sup2; before &plusmn;.
    QList<char16_t> shown{u'"', u'&', u'>', u'<', u'-'};
    for (char16_t c = 0xA1; c <= 0xFF; ++c)
        shown << (c == 0xB1 ? 0xB2 : c == 0xB2 ? 0xB1 : c);

    const auto& table = specialCharacters();
    // The loop below reads entities[99], so the table must have exactly 100 rows.
    ASSERT_EQ(table.size(), 100u);
    for (int row = 1; row <= 100; ++row) {
        const SpecialCharacter& entry = table[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(entry.shown, QString(QChar(shown[row - 1]))) << "row " << row;
        EXPECT_EQ(entry.entity, QLatin1String(entities[row - 1])) << "row " << row;
        // entityForRow counts from 1: row 1 is table[0].
        EXPECT_EQ(entityForRow(row), entry.entity) << "row " << row;
    }
    // The rows the dialog's users meet first.
    EXPECT_EQ(table[4].shown, "-");
    EXPECT_EQ(entityForRow(5), "&nbsp;");
    EXPECT_EQ(table[17].shown, QString(QChar(0x00AD))); // the soft hyphen itself
    EXPECT_EQ(table[21].shown, "²");
    EXPECT_EQ(table[22].shown, "±");
    // Rows outside 1..100 give an empty string.
    EXPECT_EQ(entityForRow(0), "");
    EXPECT_EQ(entityForRow(101), "");
}

} // namespace
} // namespace pagewick
