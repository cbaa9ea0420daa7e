#pragma once
// The table maker's markup: a whole table skeleton, or the attribute run for a <td> tag the
// user has already typed. Both are written exactly as the user's values stand; only the
// row and cell counts are numbers.

#include <QString>
#include <optional>

namespace pagewick {

enum class TableBackground { Colour, Image };

// The "Table" frame; the defaults are the state the dialog opens in.
struct TableFields {
    int rows = 1;
    int cellsPerRow = 3;
    QString cellspacing = QStringLiteral("5");
    QString cellpadding = QStringLiteral("5");
    QString border = QStringLiteral("0");
    TableBackground background = TableBackground::Colour;
    QString colour = QStringLiteral("Black");
    QString image;
};

// The "Cell" frame.
struct CellFields {
    QString align = QStringLiteral("Center");
    QString valign = QStringLiteral("Middle");
    TableBackground background = TableBackground::Colour;
    QString colour = QStringLiteral("Black");
    QString image;
    bool colspanOn = false;
    QString colspan;
    bool rowspanOn = false;
    QString rowspan;
};

// The opening tag, rows of numbered placeholder cells, and "</table>" without a line break
// after it; every other line ends in CR LF. A count below 1 makes no rows or no cells.
QString buildTable(const TableFields& fields);

// " colspan=.. rowspan=.. bgcolor=|background=.. align=.. valign=..": every piece starts
// with a space and the run ends with valign's closing quote.
QString buildCellAttributes(const CellFields& fields);

// The number at the start of text (leading blanks skipped); 0 when it does not start with
// one. "2.5 rows" reads 2.5.
double leadingNumber(const QString& text);

// The whole text as a signed 16-bit whole number: a fraction goes to the nearest whole
// number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4). Nothing when the text is not a
// number or the result is out of range.
std::optional<qint16> wholeNumber16(const QString& text);

// The largest table the maker writes (rows x cells per row): past it the markup would run to
// gigabytes, so the dialog refuses instead.
inline constexpr int kMaxTableCells = 100000;
inline const QString kTooManyCellsText
    = QStringLiteral("Rows x Cells/row: a table can have at most 100000 cells.");

// True when rows x cells stays within kMaxTableCells (a count below 1 makes no cells).
bool tableFits(int rows, int cellsPerRow);

} // namespace pagewick
