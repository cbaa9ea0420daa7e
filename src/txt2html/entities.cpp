#include "entities.h"

#include <array>

namespace pagewick {

namespace {

// HTML 4.0 Latin-1 entity names for U+00A1..U+00FF, in code order.
constexpr std::array<const char*, 95> kLatin1Entities = {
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

// One left-to-right pass; the result is the same as rewriting the text in place character
// by character, for text of any length.
QString escape(const QString& text, const QString& alignment, bool spaces)
{
    QString body;
    body.reserve(text.size() + text.size() / 8 + 16);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'"':
            body.append(QLatin1String("&quot;"));
            break;
        case u'\r':
            body.append(QLatin1String("<br>"));
            break;
        case u'&':
            body.append(QLatin1String("&amp;"));
            break;
        case u'>':
            body.append(QLatin1String("&gt;"));
            break;
        case u'<':
            body.append(QLatin1String("&lt;"));
            break;
        case u' ':
            if (spaces)
                body.append(QLatin1String("&nbsp;"));
            else
                body.append(qc);
            break;
        default:
            if (c >= 0xA1 && c <= 0xFF) {
                body.append(u'&');
                body.append(QLatin1String(kLatin1Entities[c - 0xA1]));
                body.append(u';');
            } else {
                body.append(qc);
            }
        }
    }
    QString result;
    result.reserve(body.size() + alignment.size() + 24);
    result.append(QLatin1String("<p align=\""));
    result.append(alignment);
    result.append(QLatin1String("\">\r\n"));
    result.append(body);
    result.append(QLatin1String("\r\n</p>\r\n"));
    return result;
}

} // namespace

QString escapeEntities(const QString& text, const QString& alignment)
{
    return escape(text, alignment, true);
}

QString escapeEntitiesKeepingSpaces(const QString& text, const QString& alignment)
{
    return escape(text, alignment, false);
}

QString wrapPreformatted(const QString& text)
{
    QString result;
    result.reserve(text.size() + 16);
    result.append(QLatin1String("<pre>\r\n"));
    result.append(text);
    result.append(QLatin1String("\r\n</pre>\r\n"));
    return result;
}

} // namespace pagewick
