/*
 * Checks the converter's entry points end to end: the default ConversionOptions, convertBody
 * choosing between the paragraph and preformatted passes with or without link detection,
 * convertText adding a full page through buildPage only when newPage is set, and the file filter
 * and name check used by the pickers. Expected strings spell out the exact CR LF endings and
 * entity names the passes produce, so any change to spacing or line ends in the output shows up
 * here. One test compares the outputs for differently ended inputs with each other rather than
 * with fixed strings.
 */
#include "txt2html/converter.h"

#include <QList>
#include <QStringList>

#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// Expected anchor markup: the address is both the href and the visible text, inserted as found,
// with no escaping of its own.
QString anchorFor(const QString& link)
{
    return QStringLiteral("<a href=\"") + link + QStringLiteral("\">") + link
        + QStringLiteral("</a>");
}

TEST(ConversionOptions, StartFromTheDialogDefaults)
{
    const ConversionOptions s;
    EXPECT_TRUE(s.textFilePath.isEmpty());
    EXPECT_FALSE(s.newPage);
    EXPECT_EQ(s.formatting, Formatting::Preformatted);
    EXPECT_EQ(s.alignment, QStringLiteral("left"));
    EXPECT_FALSE(s.detectLinks);
    EXPECT_TRUE(s.title.isEmpty());
    EXPECT_EQ(s.backgroundKind, BackgroundKind::Colour);
    EXPECT_EQ(s.backgroundColour, QStringLiteral("White"));
    EXPECT_TRUE(s.backgroundImage.isEmpty());
    EXPECT_EQ(s.textColour, QStringLiteral("Black"));
    EXPECT_EQ(s.linkColour, QStringLiteral("Blue"));
    EXPECT_EQ(s.visitedLinkColour, QStringLiteral("Red"));
}

TEST(ConvertingTheBody, RunsThePassTheSettingsSelect)
{
    // One input holds a markup character, spaces, an address followed by a space and a CR LF line
    // end, so each row shows how its pass treats all of them.
    const QString text = QStringLiteral("a & b www.x.org c\r\nd");
    struct Row {
        Formatting formatting;
        bool links;
        QString expected;
    };
    // Paragraph mode without links turns every space into &nbsp;, which hides the space an address
    // must end at, so no anchor appears; with links the spaces stay. Preformatted text keeps & raw
    // and keeps CR LF rather than turning it into <br>.
    const QList<Row> rows = {
        {Formatting::Paragraph, false,
         QStringLiteral("<p align=\"right\">\r\na&nbsp;&amp;&nbsp;b&nbsp;www.x.org&nbsp;c<br>\nd"
                        "\r\n</p>\r\n")},
        {Formatting::Paragraph, true,
         QStringLiteral("<p align=\"right\">\r\na &amp; b ")
             + anchorFor(QStringLiteral("www.x.org")) + QStringLiteral(" c<br>\nd\r\n</p>\r\n")},
        {Formatting::Preformatted, false,
         QStringLiteral("<pre>\r\n") + text + QStringLiteral("\r\n</pre>\r\n")},
        {Formatting::Preformatted, true,
         QStringLiteral("<pre>\r\na & b ") + anchorFor(QStringLiteral("www.x.org"))
             + QStringLiteral(" c\r\nd\r\n</pre>\r\n")},
    };
    for (const Row& r : rows) {
        ConversionOptions s;
        s.formatting = r.formatting;
        s.detectLinks = r.links;
        // Alignment only reaches the paragraph rows; the preformatted rows show that the pre
        // wrapper ignores it.
        s.alignment = QStringLiteral("right");
        EXPECT_EQ(convertBody(text, s), r.expected) << int(r.formatting) << " links " << r.links;
    }
}

// A text file whose lines end in LF, a lone CR or a mix converts exactly as its CR LF twin
// does, in every mode: a line break after every line, links running on across line ends alike.
TEST(ConvertingTheBody, LinesEndingInLfOrCrConvertAsTheirCrLfTwin)
{
    const QStringList lines = {QStringLiteral("Notes & <b>"),
                               QStringLiteral("see www.example.org/a and"),
                               QString(),
                               QStringLiteral("http://example.org/y"),
                               QStringLiteral("  caf\u00e9 last"),
                               QString()}; // so the text ends in a line end
    // Joins the lines with the given endings used in turn, ends.at(i % ends.size()), and puts none
    // after the last line; the final empty line makes the text still end in a line end.
    const auto joined = [&lines](const QStringList& ends) {
        QString text;
        for (qsizetype i = 0; i < lines.size(); ++i)
            text += lines.at(i) + (i + 1 < lines.size() ? ends.at(i % ends.size()) : QString());
        return text;
    };
    const QString twin = joined({QStringLiteral("\r\n")});
    const struct {
        const char* name;
        QStringList ends;
    } styles[] = {
        {"LF", {QStringLiteral("\n")}},
        {"CR", {QStringLiteral("\r")}},
        // The empty line puts a lone CR right before a CR LF: two line ends, not one.
        {"mixed", {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\r\n")}},
    };
    const struct {
        Formatting formatting;
        bool links;
        bool newPage;
    } modes[] = {
        {Formatting::Paragraph, false, false},    {Formatting::Paragraph, true, false},
        {Formatting::Preformatted, false, false}, {Formatting::Preformatted, true, false},
        {Formatting::Paragraph, true, true},      {Formatting::Preformatted, false, true},
    };
    for (const auto& mode : modes) {
        ConversionOptions s;
        s.formatting = mode.formatting;
        s.detectLinks = mode.links;
        s.newPage = mode.newPage;
        // The expected output is whatever the CR LF twin gives in this mode, so the test pins the
        // equivalence of endings rather than a fixed string.
        const QString expected = convertText(twin, s).text;
        // Guards the reference itself: six lines give five <br> in paragraph mode without links,
        // so a converter that dropped every line end could not pass by giving the same wrong
        // output for every style.
        if (mode.formatting == Formatting::Paragraph && !mode.links) {
            ASSERT_EQ(expected.count(QStringLiteral("<br>")), lines.size() - 1);
        }
        for (const auto& style : styles) {
            const QString text = joined(style.ends);
            // Makes sure each style really differs from the twin, so no comparison is equal by
            // construction.
            ASSERT_NE(text, twin);
            EXPECT_EQ(convertText(text, s).text, expected)
                << style.name << ", formatting " << int(mode.formatting) << ", links " << mode.links
                << ", new page " << mode.newPage;
        }
    }
}

TEST(ConvertingTheBody, EmptyFileAsParagraphsCentred)
{
    ConversionOptions s;
    s.formatting = Formatting::Paragraph;
    s.alignment = QStringLiteral("center");
    // An empty text still gets the aligned paragraph, with an empty line between its opening and
    // closing tags.
    EXPECT_EQ(convertBody(QString(), s), QStringLiteral("<p align=\"center\">\r\n\r\n</p>\r\n"));
}

// Text files of 40 KB and 1 MB, far past the old 16-bit limits, with addresses in their
// last line and emoji among their last ten characters.
TEST(ConvertingTheBody, TakesTextOfAnyLengthWithLinksNearTheEnd)
{
    const QString line = QStringLiteral("plain words, and no address\r\n");
    const QString last = QStringLiteral("see www.example.com or http://a.org/?x=1&y=2 now "
                                        "\U0001F600\U0001F600 end\U0001F600");
    for (const qsizetype size : {qsizetype(40 * 1024), qsizetype(1024 * 1024)}) {
        SCOPED_TRACE(size);
        // Whole lines only: 40 * 1024 / 29 gives 1412 lines of 29 characters, 40948 in all, before
        // the last line is appended.
        const qsizetype lines = size / line.size();
        const QString text = line.repeated(lines) + last;

        ConversionOptions s;
        s.detectLinks = true;
        // In preformatted mode the & inside the second address stays raw, and the emoji after the
        // addresses pass through unchanged.
        EXPECT_EQ(convertBody(text, s),
                  QStringLiteral("<pre>\r\n") + line.repeated(lines) + QStringLiteral("see ")
                      + anchorFor(QStringLiteral("www.example.com")) + QStringLiteral(" or ")
                      + anchorFor(QStringLiteral("http://a.org/?x=1&y=2"))
                      + QStringLiteral(" now \U0001F600\U0001F600 end\U0001F600\r\n</pre>\r\n"));

        s.formatting = Formatting::Paragraph;
        // In paragraph mode with links, spaces stay spaces, each CR LF becomes <br> and a newline,
        // and the & in the address is escaped before the link pass runs, so the anchor carries
        // &amp; in both its href and its text.
        EXPECT_EQ(convertBody(text, s),
                  QStringLiteral("<p align=\"left\">\r\n")
                      + QStringLiteral("plain words, and no address<br>\n").repeated(lines)
                      + QStringLiteral("see ") + anchorFor(QStringLiteral("www.example.com"))
                      + QStringLiteral(" or ")
                      + anchorFor(QStringLiteral("http://a.org/?x=1&amp;y=2"))
                      + QStringLiteral(" now \U0001F600\U0001F600 end\U0001F600\r\n</p>\r\n"));
    }
}

// The fixed opening lines buildPage writes before the title; kMeta follows the title and closes
// the head.
const QString kHead = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n");
const QString kMeta = QStringLiteral("<META name=\"description\" content=\"Personal page\">\r\n"
                                     "<META name=\"author\" content=\"Quillet v2.5\">\r\n"
                                     "</head>\r\n");

TEST(BuildingThePage, WritesTheTwelveLinesWithAColourBackground)
{
    ConversionOptions s;
    s.newPage = true;
    s.title = QStringLiteral("My <b>notes</b> & more");
    const QString body = QStringLiteral("<pre>\r\nx\r\n</pre>\r\n");
    // The title goes in verbatim, markup and & included. Because the body already ends in CR LF,
    // the CR LF written before </body> leaves an empty line.
    EXPECT_EQ(buildPage(body, s),
              kHead + QStringLiteral("<TITLE>My <b>notes</b> & more</TITLE>\r\n") + kMeta
                  + QStringLiteral("<body bgcolor=\"White\" text=\"Black\" link=\"Blue\" "
                                   "vlink=\"Red\">\r\n")
                  + body + QStringLiteral("\r\n</body>\r\n</html>\r\n"));
}

TEST(BuildingThePage, ImageBackgroundAndEmptyTitle)
{
    ConversionOptions s;
    s.newPage = true;
    s.backgroundKind = BackgroundKind::Image;
    s.backgroundColour = QStringLiteral("Teal"); // not used with an image background
    s.textColour = QStringLiteral("Navy");
    s.linkColour = QStringLiteral("Lime");
    s.visitedLinkColour = QStringLiteral("Olive");
    // With an image background the colour is left out entirely, and an empty backgroundImage still
    // gives an empty background attribute.
    const QString page = buildPage(QStringLiteral("B\r\n"), s);
    EXPECT_EQ(page,
              kHead + QStringLiteral("<TITLE></TITLE>\r\n") + kMeta
                  + QStringLiteral("<body background=\"\" text=\"Navy\" link=\"Lime\" "
                                   "vlink=\"Olive\">\r\nB\r\n\r\n</body>\r\n</html>\r\n"));
    s.backgroundImage = QStringLiteral("file:///C:/web/bg.gif");
    EXPECT_TRUE(buildPage(QString(), s)
                    .contains(QStringLiteral("<body background=\"file:///C:/web/bg.gif\" text=")));
}

TEST(Convert, PageSettingsCountOnlyForANewPage)
{
    ConversionOptions s;
    s.title = QStringLiteral("Ignored");
    s.backgroundKind = BackgroundKind::Image;
    // Without newPage the title and background settings have no effect: the text is only the body
    // and the outcome reports no new page.
    auto outcome = convertText(QStringLiteral("hi"), s);
    EXPECT_FALSE(outcome.newPage);
    EXPECT_EQ(outcome.text, QStringLiteral("<pre>\r\nhi\r\n</pre>\r\n"));

    s.newPage = true;
    outcome = convertText(QStringLiteral("hi"), s);
    EXPECT_TRUE(outcome.newPage);
    // With newPage the outcome text is exactly the body passed through buildPage with the same
    // settings.
    EXPECT_EQ(outcome.text, buildPage(QStringLiteral("<pre>\r\nhi\r\n</pre>\r\n"), s));
}

TEST(Pickers, AcceptOnlyTheExactEndings)
{
    // The filter is written as pipe-separated pairs of description and pattern.
    EXPECT_EQ(textFileFilter(), QStringLiteral("All Files(*.*)|*.*|Text Files(*.txt)|*.txt"));

    // Only an all lower-case or all upper-case txt ending counts; mixed case, a longer extension,
    // a further suffix, the empty name and a shorter name are rejected, while a bare "txt" with no
    // dot is accepted.
    for (const char* ok : {"C:\\notes\\a.txt", "/home/u/A.TXT", "txt"})
        EXPECT_TRUE(isTextFileName(QLatin1String(ok))) << ok;
    for (const char* bad : {"/home/u/a.Txt", "/home/u/a.text", "/home/u/a.txt.bak", "", "tx"})
        EXPECT_FALSE(isTextFileName(QLatin1String(bad))) << bad;
}

} // namespace
} // namespace pagewick
