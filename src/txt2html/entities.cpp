#include "entities.h"

#include "markup/latin1entities.h"

#include <QByteArray>
#include <algorithm>
#include <array>

namespace pagewick {

namespace {

// The replacement of every character below U+0100 that has one; an empty entry keeps the
// character. The space is the last rule to decide, per pass.
const std::array<QByteArray, 256>& replacements()
{
    static const std::array<QByteArray, 256> table = [] {
        std::array<QByteArray, 256> t;
        t[u'"'] = "&quot;";
        t[u'\r'] = "<br>";
        t[u'&'] = "&amp;";
        t[u'>'] = "&gt;";
        t[u'<'] = "&lt;";
        t[u' '] = "&nbsp;";
        for (char16_t c = kFirstLatin1Entity; c <= kLastLatin1Entity; ++c)
            t[c] = QByteArray("&")
                + QByteArray(latin1EntityName(c).data(), latin1EntityName(c).size()) + ';';
        return t;
    }();
    return table;
}

// One left-to-right pass; the result is the same as rewriting the text in place character
// by character, for text of any length. The result is measured first and then written
// straight into its place: a text of many megabytes is escaped in one allocation.
QString escape(const QString& text, const QString& alignment, bool spaces)
{
    const auto& table = replacements();
    const auto replacement = [&](char16_t c) -> const QByteArray* {
        if (c > 0xFF || (c == u' ' && !spaces) || table[c].isEmpty())
            return nullptr;
        return &table[c];
    };
    const QString head = QStringLiteral("<p align=\"") + alignment + QStringLiteral("\">\r\n");
    const QString tail = QStringLiteral("\r\n</p>\r\n");

    qsizetype length = head.size() + tail.size();
    for (const QChar c : text) {
        const QByteArray* r = replacement(c.unicode());
        length += r ? r->size() : 1;
    }
    QString result(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    out = std::copy(head.utf16(), head.utf16() + head.size(), out);
    for (const QChar c : text) {
        if (const QByteArray* r = replacement(c.unicode()))
            out = std::copy(r->cbegin(), r->cend(), out);
        else
            *out++ = c.unicode();
    }
    std::copy(tail.utf16(), tail.utf16() + tail.size(), out);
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
