/*
 * Writes a style element from the dialog's fields in one pass. It first picks the size text and
 * the background declaration from their kind fields, then appends every line with its own CR LF.
 */
#include "markup/stylemarkup.h"

namespace pagewick {

QString buildStyleBlock(const StyleFields& f)
{
    // Only the chosen size source is read. A custom size joins number and unit with nothing
    // between them, so "12" and "pt" give "12pt".
    const QString size
        = f.sizeKind == FontSizeKind::Named ? f.namedSize : f.customNumber + f.customUnit;
    QString background;
    // Only the selected background's field is used, and the others are ignored even when filled
    // in. The image value alone is wrapped in double quotes.
    switch (f.background) {
    case StyleBackground::Colour:
        background = QStringLiteral("background-color: ") + f.backgroundColour + u';';
        break;
    case StyleBackground::Image:
        background
            = QStringLiteral("background-image: \"") + f.backgroundImage + QStringLiteral("\";");
        break;
    case StyleBackground::Transparent:
        background = QStringLiteral("background: transparent;");
        break;
    }
    const QLatin1String indent("       ");
    const QLatin1String crLf("\r\n");
    QString text = crLf + QStringLiteral("<style type=\"text/css\">") + crLf + crLf;
    text += f.selector + QStringLiteral(" {") + crLf;
    text += indent + QStringLiteral("font-size: ") + size + u';' + crLf;
    text += indent + QStringLiteral("color: ") + f.textColour + u';' + crLf;
    text += indent + background + crLf;
    text += indent + QStringLiteral("font-family: ") + f.fontFamily + u';' + crLf;
    text += indent + QStringLiteral("text-decoration: ") + f.decoration + u';' + crLf;
    text += indent + QStringLiteral("font-weight: ") + f.weight + u';' + crLf;
    text += indent + QStringLiteral("font-style: ") + f.style + u';' + crLf;
    text += indent + u'}' + crLf;
    text += crLf;
    text += QStringLiteral("</style>") + crLf;
    return text;
}

} // namespace pagewick
