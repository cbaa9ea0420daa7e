/*
 * Writes the table maker's markup and reads the numbers typed into its fields. buildTable and
 * buildCellAttributes join pieces made by attribute() and background(), and each user value goes
 * in unchanged. leadingNumber and wholeNumber16 share the kNumber pattern: the first accepts a
 * number followed by any text, the second only a number with blanks around it. tableFits is the
 * size check on the row and cell counts.
 */
#include "markup/tablemarkup.h"

#include <QRegularExpression>
#include <cmath>

namespace pagewick {

namespace {

const QChar kQuote = u'"';
const QLatin1String kCrLf("\r\n");

// Every piece starts with a space, so pieces can be appended one after another straight after a
// tag name.
QString attribute(QLatin1String name, const QString& value)
{
    return QLatin1Char(' ') + name + QLatin1Char('=') + kQuote + value + kQuote;
}

// Only one of the two values is written. With Image and image "bg.png" the result is `
// background="bg.png"` and the colour is ignored.
QString background(TableBackground kind, const QString& colour, const QString& image)
{
    return kind == TableBackground::Image ? attribute(QLatin1String("background"), image)
                                          : attribute(QLatin1String("bgcolor"), colour);
}

// A decimal number: sign, digits with an optional fraction, optional exponent.
const QString kNumber = QStringLiteral(R"([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)");

} // namespace

QString buildTable(const TableFields& f)
{
    QString text = QStringLiteral("<table") + attribute(QLatin1String("border"), f.border)
        + attribute(QLatin1String("cellpadding"), f.cellpadding)
        + attribute(QLatin1String("cellspacing"), f.cellspacing)
        + background(f.background, f.colour, f.image) + QLatin1Char('>') + kCrLf;
    // The counters start at 1 so the placeholder text numbers rows and cells from 1. With rows 2
    // and cellsPerRow 3 this writes two <tr> blocks of three <td> each, the last reading "Row #2
    // Cell #3".
    for (int r = 1; r <= f.rows; ++r) {
        text += QLatin1String("        <tr>\r\n");
        for (int c = 1; c <= f.cellsPerRow; ++c) {
            text += QLatin1String("              <td>\r\n");
            text += QLatin1String("                   Row #") + QString::number(r)
                + QLatin1String(" Cell #") + QString::number(c)
                + QLatin1String(" Enter your code here\r\n");
            text += QLatin1String("              </td>\r\n");
        }
        text += QLatin1String("        </tr>\r\n");
    }
    text += QLatin1String("</table>");
    return text;
}

QString buildCellAttributes(const CellFields& f)
{
    QString text;
    // colspan and rowspan are written only when switched on, and their values are then taken as
    // typed. The order of the pieces is fixed: spans, background, align, valign.
    if (f.colspanOn)
        text += attribute(QLatin1String("colspan"), f.colspan);
    if (f.rowspanOn)
        text += attribute(QLatin1String("rowspan"), f.rowspan);
    text += background(f.background, f.colour, f.image);
    text += attribute(QLatin1String("align"), f.align);
    text += attribute(QLatin1String("valign"), f.valign);
    return text;
}

double leadingNumber(const QString& text)
{
    // The pattern is built once and anchored only at the start, so text after the number is
    // ignored. For "  -1e2px", the blanks are skipped, "-1e2" is captured, and the result is -100.
    static const QRegularExpression leading(QStringLiteral(R"(^\s*()") + kNumber
                                            + QLatin1Char(')'));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0.0;
    const double value = m.captured(1).toDouble();
    // Any non-finite conversion result reads as 0, the same as text with no number.
    return std::isfinite(value) ? value : 0.0;
}

std::optional<qint16> wholeNumber16(const QString& text)
{
    // The pattern is anchored at both ends, so anything other than blanks around the number
    // rejects the whole text.
    static const QRegularExpression whole(QStringLiteral(R"(^\s*()") + kNumber
                                          + QStringLiteral(R"()\s*$)"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double value = m.captured(1).toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    // Round half to even, independent of the floating-point rounding mode.
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    // The range is checked after rounding. 32767.4 becomes 32767 and is kept. 32767.5 rounds to
    // the even 32768 and is refused.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

bool tableFits(int rows, int cellsPerRow)
{
    // Negative counts clamp to 0, and the product is taken in 64 bits. As a result, 100000 x
    // 100000 gives 10000000000 instead of overflowing an int, and is then refused.
    const qint64 cells = qint64(std::max(rows, 0)) * qint64(std::max(cellsPerRow, 0));
    return cells <= kMaxTableCells;
}

} // namespace pagewick
