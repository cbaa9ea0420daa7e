#include "converter.h"

#include "entities.h"
#include "hyperlinks.h"

#include <QStringList>

namespace pagewick {

namespace {

// Text files end their lines in CR LF, LF or a lone CR; the passes know CR LF. A text whose
// lines end otherwise becomes its CR LF twin first, so it converts exactly as that twin does
// (a lone LF would otherwise pass without a <br> and its lines run into one paragraph).
QString withCrLfLineEnds(const QString& text)
{
    qsizetype alone = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            ++alone;
    }
    if (alone == 0)
        return text;
    QString out;
    out.reserve(text.size() + alone);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
            if (c == QLatin1Char('\r') && i + 1 < text.size()
                && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString convertBody(const QString& fileText, const ConversionOptions& settings)
{
    const QString text = withCrLfLineEnds(fileText);
    QString body;
    if (settings.formatting == Formatting::Preformatted)
        body = wrapPreformatted(text);
    else if (settings.detectLinks)
        // Spaces must stay plain spaces: they end the links.
        body = escapeEntitiesKeepingSpaces(text, settings.alignment);
    else
        body = escapeEntities(text, settings.alignment);
    if (!settings.detectLinks)
        return body;
    return linkAddresses(body);
}

QString buildPage(const QString& body, const ConversionOptions& settings)
{
    const QString background = settings.backgroundKind == BackgroundKind::Colour
        ? QStringLiteral("bgcolor=\"%1\"").arg(settings.backgroundColour)
        : QStringLiteral("background=\"%1\"").arg(settings.backgroundImage);
    const QString crlf = QStringLiteral("\r\n");

    QString page;
    page.reserve(body.size() + 512);
    page
        += QLatin1String("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">") + crlf;
    page += QLatin1String("<HTML>") + crlf;
    page += QLatin1String("<HEAD>") + crlf;
    page += QLatin1String(
                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">")
        + crlf;
    // The title goes in as typed: the user may mean markup or entities in it.
    page += QLatin1String("<TITLE>") + settings.title + QLatin1String("</TITLE>") + crlf;
    page += QLatin1String("<META name=\"description\" content=\"Personal page\">") + crlf;
    page += QLatin1String("<META name=\"author\" content=\"Quillet v2.5\">") + crlf;
    page += QLatin1String("</head>") + crlf;
    page += QLatin1String("<body ") + background + QLatin1String(" text=\"") + settings.textColour
        + QLatin1String("\" link=\"") + settings.linkColour + QLatin1String("\" vlink=\"")
        + settings.visitedLinkColour + QLatin1String("\">") + crlf;
    page += body + crlf;
    page += QLatin1String("</body>") + crlf;
    page += QLatin1String("</html>") + crlf;
    return page;
}

ConverterOutcome convertText(const QString& fileText, const ConversionOptions& settings)
{
    QString body = convertBody(fileText, settings);
    if (!settings.newPage)
        return ConverterOutcome{false, std::move(body)};
    return ConverterOutcome{true, buildPage(body, settings)};
}

QString textFileFilter()
{
    return QStringLiteral("All Files(*.*)|*.*|Text Files(*.txt)|*.txt");
}

bool isTextFileName(const QString& path)
{
    const QString ending = path.right(3);
    return ending == QLatin1String("txt") || ending == QLatin1String("TXT");
}

} // namespace pagewick
