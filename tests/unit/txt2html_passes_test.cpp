/*
 * Tests the three text passes: escapeEntities and escapeEntitiesKeepingSpaces, which map each
 * character to its HTML form and wrap the result in a paragraph with the given alignment, and
 * wrapPreformatted, which only surrounds the text with pre tags. paragraph builds the expected
 * wrapper and bodyOf strips it, so single-character results can be compared directly. Cases cover
 * markup characters, each kind of line end, Latin-1 names, and texts of 32767 characters and far
 * more.
 */
#include "txt2html/entities.h"

#include <QRegularExpression>
#include <QSet>
#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString paragraph(const QString& alignment, const QString& body)
{
    return QStringLiteral("<p align=\"") + alignment + QStringLiteral("\">\r\n") + body
        + QStringLiteral("\r\n</p>\r\n");
}

// The converted text between the paragraph's opening line and its closing line.
QString bodyOf(const QString& wrapped)
{
    // The body starts after the first CR LF, which ends the opening tag line; the closing part is
    // 8 characters. Example: for "<p align=\"left\">\r\nX\r\n</p>\r\n" start is 18 and the body is
    // the single X.
    const qsizetype start = wrapped.indexOf(kCrLf) + 2;
    return wrapped.mid(start, wrapped.size() - start - QStringLiteral("\r\n</p>\r\n").size());
}

struct EscapeCase {
    const char* name;
    QString input;
    QString escaped;       // body after escapeEntities
    QString keepingSpaces; // body after escapeEntitiesKeepingSpaces
};

TEST(EscapingPasses, MapEveryCharacterByTheRules)
{
    // The two passes differ only in spaces: the first writes &nbsp; for each, the second keeps
    // them. CR LF and a lone CR become <br>, with a CR LF's newline kept after it, while a lone
    // LF, a tab, U+00A0 and anything past U+00FF pass through, and the & of an existing entity is
    // escaped again.
    const QList<EscapeCase> cases = {
        {"tom and jerry", QStringLiteral("Tom & Jerry\r\n  \u00e9"),
         QStringLiteral("Tom&nbsp;&amp;&nbsp;Jerry<br>\n&nbsp;&nbsp;&eacute;"),
         QStringLiteral("Tom &amp; Jerry<br>\n  &eacute;")},
        {"markup characters", QStringLiteral("a<b>\"c\""),
         QStringLiteral("a&lt;b&gt;&quot;c&quot;"), QStringLiteral("a&lt;b&gt;&quot;c&quot;")},
        {"line feeds alone stay", QStringLiteral("one\ntwo\n"), QStringLiteral("one\ntwo\n"),
         QStringLiteral("one\ntwo\n")},
        {"lone and final carriage return", QStringLiteral("a\rb\r"), QStringLiteral("a<br>b<br>"),
         QStringLiteral("a<br>b<br>")},
        {"tab and no-break space unchanged", QStringLiteral("\t\u00a0x"),
         QStringLiteral("\t\u00a0x"), QStringLiteral("\t\u00a0x")},
        {"existing entity is escaped again", QStringLiteral("&amp;"), QStringLiteral("&amp;amp;"),
         QStringLiteral("&amp;amp;")},
        {"beyond Latin-1 unchanged", QStringLiteral("\u20ac\u0152\u00a0\U0001F600"),
         QStringLiteral("\u20ac\u0152\u00a0\U0001F600"),
         QStringLiteral("\u20ac\u0152\u00a0\U0001F600")},
        {"letters compared by code", QStringLiteral("\u00c9\u00e9"),
         QStringLiteral("&Eacute;&eacute;"), QStringLiteral("&Eacute;&eacute;")},
        {"empty", QString(), QString(), QString()},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapeEntities(c.input, QStringLiteral("center")),
                  paragraph(QStringLiteral("center"), c.escaped));
        EXPECT_EQ(escapeEntitiesKeepingSpaces(c.input, QStringLiteral("center")),
                  paragraph(QStringLiteral("center"), c.keepingSpaces));
    }
}

TEST(EscapingPasses, EmptyTextGivesAnEmptyAlignedParagraph)
{
    EXPECT_EQ(escapeEntities(QString(), QStringLiteral("right")),
              QStringLiteral("<p align=\"right\">\r\n\r\n</p>\r\n"));
}

TEST(EscapingPasses, LatinOneSignsAndLettersHaveTheirHtml4Names)
{
    const QList<QPair<char16_t, const char*>> known = {
        {0xA1, "&iexcl;"}, {0xA9, "&copy;"},   {0xAD, "&shy;"},   {0xBD, "&frac12;"},
        {0xC6, "&AElig;"}, {0xC9, "&Eacute;"}, {0xD0, "&ETH;"},   {0xD7, "&times;"},
        {0xDE, "&THORN;"}, {0xDF, "&szlig;"},  {0xE6, "&aelig;"}, {0xE9, "&eacute;"},
        {0xF0, "&eth;"},   {0xF7, "&divide;"}, {0xFE, "&thorn;"}, {0xFF, "&yuml;"},
    };
    // Spot-checks names for signs and for letters in both cases.
    for (const auto& [code, name] : known)
        EXPECT_EQ(bodyOf(escapeEntities(QString(QChar(code)), QStringLiteral("left"))),
                  QLatin1String(name))
            << "U+" << std::hex << int(code);

    const QRegularExpression wellFormed(QStringLiteral("^&[A-Za-z][A-Za-z0-9]*;$"));
    QSet<QString> names;
    // Walks U+00A1 to U+00FF, 95 code points; each result must look like a named entity, and 95
    // distinct names mean no two characters share one.
    for (char16_t code = 0xA1; code <= 0xFF; ++code) {
        const QString entity
            = bodyOf(escapeEntitiesKeepingSpaces(QString(QChar(code)), QStringLiteral("left")));
        EXPECT_TRUE(wellFormed.match(entity).hasMatch()) << "U+" << std::hex << int(code);
        names.insert(entity);
    }
    EXPECT_EQ(names.size(), 95);
}

TEST(EscapingPasses, PreformattedKeepsTheTextAsTyped)
{
    // Nothing is escaped: markup, &, tabs, no-break spaces and line ends appear as typed between
    // the pre lines.
    EXPECT_EQ(wrapPreformatted(QStringLiteral("a<b")),
              QStringLiteral("<pre>\r\na<b\r\n</pre>\r\n"));
    const QString raw = QStringLiteral("\"&\u00e9\t\u00a0 x\r\ny");
    EXPECT_EQ(wrapPreformatted(raw),
              QStringLiteral("<pre>\r\n") + raw + QStringLiteral("\r\n</pre>\r\n"));
}

// Texts whose converted form reaches the old 16-bit limit of 32,767 characters, where the
// passes used to fail, and far beyond it.
TEST(EscapingPasses, TakeTextOfAnyLength)
{
    struct Long {
        const char* name;
        QString text;
        QString escaped;
    };
    const auto times
        = [](const char* piece, qsizetype n) { return QString::fromUtf8(piece).repeated(n); };
    // Each expected body reaches 32767 characters exactly: 6553 &amp; of 5 characters plus 2,
    // 32763 letters plus the 4-character <br>, 5461 &nbsp; of 6 plus 1.
    const QList<Long> texts = {
        {"plain 32767", QString(32767, u'a'), QString(32767, u'a')},
        {"entities to 32767", QString(6553, u'&') + QStringLiteral("aa"),
         times("&amp;", 6553) + QStringLiteral("aa")},
        {"final break to 32767", QString(32763, u'a') + QStringLiteral("\r"),
         QString(32763, u'a') + QStringLiteral("<br>")},
        {"spaces to 32767", QString(5461, u' ') + QStringLiteral("a"),
         times("&nbsp;", 5461) + QStringLiteral("a")},
        {"a megabyte of lines", times("\"caf\u00e9\" & <b>\r\n", 1 << 16),
         times("&quot;caf&eacute;&quot;&nbsp;&amp;&nbsp;&lt;b&gt;<br>\n", 1 << 16)},
    };
    for (const Long& t : texts) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(escapeEntities(t.text, QStringLiteral("left")),
                  paragraph(QStringLiteral("left"), t.escaped));
    }
    // 40000 spaces come through the keeping-spaces pass unchanged.
    const QString spaced = QString(40000, u' ');
    EXPECT_EQ(bodyOf(escapeEntitiesKeepingSpaces(spaced, QStringLiteral("left"))), spaced);
    // The pre wrapper adds 7 characters before the text, "<pre>" and CR LF, and 10 after it.
    EXPECT_EQ(wrapPreformatted(QString(100000, u'a')).size(), 100000 + 7 + 10);
}

} // namespace
} // namespace pagewick
