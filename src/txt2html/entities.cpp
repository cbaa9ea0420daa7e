#include "entities.h"

#include "markup/latin1entities.h"

namespace pagewick {

namespace {

// One left-to-right pass; the result is the same as rewriting the text in place character
// by character, and so is the limit.
std::optional<QString> Escape(const QString& text, const QString& alignment, bool spaces)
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
            if (c >= kFirstLatin1Entity && c <= kLastLatin1Entity) {
                body.append(u'&');
                body.append(latin1EntityName(c));
                body.append(u';');
            } else {
                body.append(qc);
            }
        }
        // Stop early: a long file must not grow a huge string only to be refused.
        if (body.size() >= kEscapedTextLimit)
            return std::nullopt;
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

std::optional<QString> escapeEntities(const QString& text, const QString& alignment)
{
    return Escape(text, alignment, true);
}

std::optional<QString> escapeEntitiesKeepingSpaces(const QString& text, const QString& alignment)
{
    return Escape(text, alignment, false);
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
