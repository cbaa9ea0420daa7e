/*
 * Maps a code point to its entity name by indexing a fixed name table. The index is the code point
 * minus the first one covered. The table's size follows the header's range constants, so the table
 * and the range change together.
 */
#include "markup/latin1entities.h"

#include <array>

namespace pagewick {

namespace {

// In code order, from U+00A1.
constexpr std::array<const char*, kLastLatin1Entity - kFirstLatin1Entity + 1> kNames = {
    "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",
    "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",
    "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",
    "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute",
    "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave",
    "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",    "ntilde",
    "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave", "uacute",
    "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

} // namespace

QLatin1String latin1EntityName(char16_t c)
{
    // c must lie in kFirstLatin1Entity..kLastLatin1Entity. For example 0xA9 gives index 0xA9 -
    // 0xA1 = 8, the ninth name, "copy".
    return QLatin1String(kNames[static_cast<std::size_t>(c - kFirstLatin1Entity)]);
}

} // namespace pagewick
