/*
 * Tests the table builders and the number helpers that read typed counts. buildTable writes the
 * opening table tag, one row block per row with a numbered placeholder cell per column, and a
 * closing tag with no line end. buildCellAttributes writes a cell's attributes, each with a
 * leading space. wholeNumber16 and leadingNumber read typed text as numbers, and tableFits decides
 * whether a rows-by-cells size is allowed.
 */
#include "markup/tablemarkup.h"
#include "support/qtprinters.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

const QString kQ = QStringLiteral("\"");

// Each placeholder cell is three lines, numbered from 1 by row and by cell within the row.
QString cellLines(int row, int cell)
{
    return QStringLiteral("              <td>\r\n"
                          "                   Row #%1 Cell #%2 Enter your code here\r\n"
                          "              </td>\r\n")
        .arg(row)
        .arg(cell);
}

TEST(TableMarkup, DefaultsGiveThirteenLinesWithTheLastUnended)
{
    const QString table = buildTable(TableFields());
    const QString expected
        = QStringLiteral("<table border=\"0\" cellpadding=\"5\" cellspacing=\"5\" "
                         "bgcolor=\"Black\">\r\n"
                         "        <tr>\r\n")
        + cellLines(1, 1) + cellLines(1, 2) + cellLines(1, 3)
        + QStringLiteral("        </tr>\r\n</table>");
    EXPECT_EQ(table, expected);
    // Thirteen pieces: the opening tag, the row opening, nine cell lines, the row closing and the
    // unended </table>.
    EXPECT_EQ(table.split(QStringLiteral("\r\n")).size(), 13);
    EXPECT_FALSE(table.endsWith(u'\n'));
}

TEST(TableMarkup, RowsNumberTheirPlaceholdersAndCountsBelowOneMakeNothing)
{
    TableFields f;
    f.rows = 2;
    f.cellsPerRow = 1;
    const QString row = QStringLiteral("        <tr>\r\n");
    const QString rowEnd = QStringLiteral("        </tr>\r\n");
    const QString head = QStringLiteral("<table border=\"0\" cellpadding=\"5\" cellspacing=\"5\" "
                                        "bgcolor=\"Black\">\r\n");
    EXPECT_EQ(buildTable(f),
              head + row + cellLines(1, 1) + rowEnd + row + cellLines(2, 1) + rowEnd
                  + QStringLiteral("</table>"));

    // Zero rows leaves only the opening and closing tags, and a negative cell count leaves empty
    // rows; counts below one produce no cells rather than a failure.
    f.rows = 0;
    EXPECT_EQ(buildTable(f), head + QStringLiteral("</table>"));
    f.rows = 2;
    f.cellsPerRow = -4;
    EXPECT_EQ(buildTable(f), head + row + rowEnd + row + rowEnd + QStringLiteral("</table>"));
}

TEST(TableMarkup, OpeningTagKeepsItsAttributeOrderAndTakesValuesAsTyped)
{
    TableFields f;
    f.rows = 0;
    f.border = QStringLiteral("2");
    f.cellpadding = QString();
    f.cellspacing = QStringLiteral("1 px");
    f.background = TableBackground::Image;
    f.colour = QStringLiteral("Navy"); // ignored for an image background
    f.image = QStringLiteral("C:/web/bg.gif");
    // Attribute order is border, cellpadding, cellspacing, then background for an image in place
    // of bgcolor. Values go in quoted as typed, so an empty value or one with a space passes
    // through unchanged.
    EXPECT_EQ(buildTable(f),
              QStringLiteral("<table border=\"2\" cellpadding=\"\" cellspacing="
                             "\"1 px\" background=\"C:/web/bg.gif\">\r\n"
                             "</table>"));
}

TEST(TableMarkup, CellAttributesFollowTheirFixedOrder)
{
    struct Case {
        const char* what;
        CellFields fields;
        QString expected;
    };
    CellFields spans;
    spans.colspanOn = true;
    spans.colspan = QStringLiteral("2");
    spans.rowspanOn = true;
    spans.rowspan = QStringLiteral("3");
    CellFields emptyColspan;
    emptyColspan.colspanOn = true;
    emptyColspan.rowspan = QStringLiteral("9"); // unchecked: left out
    CellFields image;
    image.background = TableBackground::Image;
    image.image = QStringLiteral("/home/u/c.png");
    image.align = QStringLiteral("Right");
    image.valign = QStringLiteral("Top");
    // Order is colspan, rowspan, then bgcolor or background, align, valign. A span attribute
    // appears whenever its flag is on, even when empty, and never while the flag is off.
    const Case cases[] = {
        {"defaults", CellFields(),
         QStringLiteral(" bgcolor=\"Black\" align=\"Center\" valign=\"Middle\"")},
        {"spans", spans,
         QStringLiteral(" colspan=\"2\" rowspan=\"3\" bgcolor=\"Black\" align=\"Center\" "
                        "valign=\"Middle\"")},
        {"checked colspan left empty", emptyColspan,
         QStringLiteral(" colspan=\"\" bgcolor=\"Black\" align=\"Center\" valign=\"Middle\"")},
        {"image", image,
         QStringLiteral(" background=\"/home/u/c.png\" align=\"Right\" valign=\"Top\"")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildCellAttributes(c.fields), c.expected) << c.what;
}

TEST(TableMarkup, WholeNumbersRoundHalvesToTheEvenNeighbour)
{
    struct Case {
        const char* text;
        std::optional<qint16> expected;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2. The range is
    // checked after rounding, so 32767.5 becomes 32768 and is refused, while -32768.5 becomes
    // -32768 and is kept. Surrounding spaces, a plus sign and exponents are read, but a comma
    // decimal, trailing words, inf and nan give no value.
    const Case cases[] = {
        {"1", 1},         {"2.5", 2},       {"3.5", 4},         {"2.4", 2},
        {"2.6", 3},       {"0.5", 0},       {"-2.5", -2},       {"-3.5", -4},
        {" 12 ", 12},     {"+7", 7},        {".5", 0},          {"1e2", 100},
        {"32767", 32767}, {"32767.5", {}},  {"-32768", -32768}, {"-32768.5", -32768},
        {"32768", {}},    {"99999999", {}}, {"", {}},           {"abc", {}},
        {"3 rows", {}},   {"1,5", {}},      {"inf", {}},        {"nan", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeNumber16(QLatin1String(c.text)), c.expected) << c.text;
}

TEST(TableMarkup, LeadingNumberReadsTheNumericStartOrZero)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Leading spaces are skipped and the numeric start is read with the rest ignored, so 7x gives
    // 7 and "  2.5 rows" gives 2.5. Empty text or text starting with a letter, inf included, gives
    // 0.
    const Case cases[] = {
        {"3", 3.0}, {"  2.5 rows", 2.5}, {"-1", -1.0},  {"0", 0.0},  {"abc", 0.0},
        {"", 0.0},  {"7x", 7.0},         {".25", 0.25}, {"x7", 0.0}, {"inf", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingNumber(QLatin1String(c.text)), c.expected) << c.text;
}

TEST(TableMarkup, TablesPastTheCellLimitDoNotFit)
{
    // 100 by 1000 fits but 100 by 1001 does not, so the cell limit lies between 100000 and 100099.
    // A zero or negative count fits whatever the other count is, which agrees with comparing the
    // product of the two.
    EXPECT_TRUE(tableFits(1, 3));
    EXPECT_TRUE(tableFits(100, 1000));
    EXPECT_FALSE(tableFits(100, 1001));
    EXPECT_FALSE(tableFits(32767, 32767));
    EXPECT_TRUE(tableFits(32767, 0));
    EXPECT_TRUE(tableFits(-32768, 32767));
    // The refusal message quotes the limit as a number.
    EXPECT_TRUE(kTooManyCellsText.contains(QString::number(kMaxTableCells)));
}

} // namespace
} // namespace pagewick
