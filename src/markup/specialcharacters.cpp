#include "markup/specialcharacters.h"

#include <QList>

#include <array>

namespace pagewick {

namespace {

constexpr std::array<const char*, 100> kEntities = {
    "quot",   "amp",    "gt",     "lt",     "nbsp",   "iexcl",  "cent",   "pound",  "curren",
    "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",
    "reg",    "macr",   "deg",    "sup2",   "plusmn", "sup3",   "acute",  "micro",  "para",
    "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave",
    "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute",
    "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde",
    "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde",
    "ouml",   "divide", "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",
    "yuml",
};

std::vector<SpecialCharacter> makeTable()
{
    std::vector<SpecialCharacter> rows;
    rows.reserve(kEntities.size());
    QList<QChar> shown{u'"', u'&', u'>', u'<', u'-'};
    for (char16_t c = 0xA1; c <= 0xFF; ++c)
        shown.append(QChar(c));
    // "²" is listed before "±".
    shown.swapItemsAt(shown.indexOf(QChar(0xB1)), shown.indexOf(QChar(0xB2)));
    for (std::size_t i = 0; i < kEntities.size(); ++i)
        rows.push_back({QString(shown.at(static_cast<qsizetype>(i))),
                        QLatin1Char('&') + QLatin1String(kEntities[i]) + QLatin1Char(';')});
    return rows;
}

} // namespace

const std::vector<SpecialCharacter>& specialCharacters()
{
    static const std::vector<SpecialCharacter> table = makeTable();
    return table;
}

QString entityForRow(int row)
{
    const auto& table = specialCharacters();
    if (row < 1 || row > static_cast<int>(table.size()))
        return {};
    return table[static_cast<std::size_t>(row - 1)].entity;
}

} // namespace pagewick
