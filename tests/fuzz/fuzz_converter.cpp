// The converter's passes: escaped text reads back as its input, and taking the anchors out
// of linked text gives back the text the links were found in.
#include "fuzzinput.h"
#include "markup/latin1entities.h"
#include "txt2html/converter.h"
#include "txt2html/entities.h"
#include "txt2html/hyperlinks.h"

#include <QStringList>

using namespace pagewick;

namespace {

// Reads an escaped paragraph body back as an HTML reader would, for the characters the
// escaping pass writes references for.
// The Latin-1 character whose entity name is name, or 0.
char16_t latin1Code(const QString& name)
{
    for (char16_t c = kFirstLatin1Entity; c <= kLastLatin1Entity; ++c)
        if (latin1EntityName(c) == name)
            return c;
    return 0;
}

QString readBack(QString body, bool spacesEscaped)
{
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size();) {
        if (body.sliced(i).startsWith(QLatin1String("<br>"))) {
            out += u'\r';
            i += 4;
            continue;
        }
        if (body[i] != u'&') {
            out += body[i++];
            continue;
        }
        const qsizetype semicolon = body.indexOf(u';', i);
        const QString name = body.mid(i + 1, semicolon - i - 1);
        QChar c;
        if (name == QLatin1String("quot"))
            c = u'"';
        else if (name == QLatin1String("amp"))
            c = u'&';
        else if (name == QLatin1String("gt"))
            c = u'>';
        else if (name == QLatin1String("lt"))
            c = u'<';
        else if (name == QLatin1String("nbsp") && spacesEscaped)
            c = u' ';
        else if (const char16_t k = latin1Code(name))
            c = QChar(k);
        else
            pagewick::fuzz::fail("an unknown entity was written");
        out += c;
        i = semicolon + 1;
    }
    return out;
}

// Every <a href="L">L</a> turned back into L, by a plain scan (a regular expression would
// refuse texts holding a lone surrogate).
QString withoutAnchors(const QString& linked)
{
    static const QLatin1String open("<a href=\"");
    QString out;
    qsizetype from = 0;
    for (qsizetype at = linked.indexOf(open); at >= 0; at = linked.indexOf(open, from)) {
        const qsizetype linkStart = at + open.size();
        const qsizetype linkEnd = linked.indexOf(QLatin1String("\">"), linkStart);
        if (linkEnd < 0)
            break;
        const QString link = linked.mid(linkStart, linkEnd - linkStart);
        const QString rest = link + QLatin1String("</a>");
        if (linked.mid(linkEnd + 2, rest.size()) != rest)
            pagewick::fuzz::fail("an anchor does not show its own address");
        out += linked.mid(from, at - from) + link;
        from = linkEnd + 2 + rest.size();
    }
    return out + linked.mid(from);
}

QString bodyOf(const QString& wrapped)
{
    const qsizetype start = wrapped.indexOf(QLatin1String(">\r\n")) + 3;
    return wrapped.mid(start, wrapped.size() - start - QLatin1String("\r\n</p>\r\n").size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const QString alignment = in.flag() ? QStringLiteral("left") : QStringLiteral("center");
    const QString text = in.rest();

    const std::optional<QString> escaped = escapeEntities(text, alignment);
    const std::optional<QString> keepingSpaces = escapeEntitiesKeepingSpaces(text, alignment);
    if (!escaped || !keepingSpaces)
        return 0; // refused as a whole: nothing to read back
    if (readBack(bodyOf(*escaped), true) != text)
        fuzz::fail("escaped text does not read back as its input");
    if (readBack(bodyOf(*keepingSpaces), false) != text)
        fuzz::fail("escaped text keeping spaces does not read back as its input");

    // No "<" is left unescaped, so every anchor in the linked text is one the pass wrote.
    if (const std::optional<QString> linked = linkAddresses(*keepingSpaces)) {
        if (withoutAnchors(*linked) != *keepingSpaces)
            fuzz::fail("taking the anchors out does not give back the text");
    }
    const QString preformatted = wrapPreformatted(text);
    if (preformatted.mid(7, text.size()) != text)
        fuzz::fail("the preformatted block changed the text");
    return 0;
}
