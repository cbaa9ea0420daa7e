/*
 * Produces the two pieces of a rollover: the button markup and the script that preloads its
 * pictures. They are tied only by the names in RolloverFields. The script declares overName and
 * outName as image objects, and the button's handlers copy their src into the image called
 * imageName. Both pieces must therefore be built from the same fields. Helpers derive the script
 * names from picture paths and a default image name from a fraction.
 */
#include "markup/rollovermarkup.h"

#include <algorithm>
#include <cmath>

namespace pagewick {

namespace {

QString quoted(const QString& value)
{
    return u'"' + value + u'"';
}

} // namespace

QString shortPictureName(const QString& path)
{
    // "a/over.gif" (10 characters) gives end 6 and start 3, hence "ver". A path of four characters
    // or fewer gives an empty name.
    const qsizetype end = path.size() - 4;
    if (end <= 0)
        return QString();
    const qsizetype start = std::max<qsizetype>(end - 3, 0);
    return path.mid(start, end - start);
}

QString defaultImageName(double fraction)
{
    // Non-finite input counts as zero, and the result is clamped. So 0.4567 gives Image456, 1.5
    // gives Image999 and a negative fraction gives Image0.
    const double scaled = std::isfinite(fraction) ? std::floor(fraction * 1000.0) : 0.0;
    const int number = static_cast<int>(std::clamp(scaled, 0.0, 999.0));
    return QStringLiteral("Image") + QString::number(number);
}

QString buildRolloverButton(const RolloverFields& f)
{
    return QStringLiteral("<span onMouseOver=")
        + quoted(f.imageName + QStringLiteral(".src=") + f.overName + QStringLiteral(".src;"))
        + QStringLiteral(" onMouseOut=")
        + quoted(f.imageName + QStringLiteral(".src=") + f.outName + QStringLiteral(".src;"))
        + QStringLiteral("><img src=") + quoted(f.outAddress) + QStringLiteral(" name=")
        + quoted(f.imageName) + QStringLiteral(" width=") + quoted(f.width)
        + QStringLiteral(" height=") + quoted(f.height) + QStringLiteral(" alt=")
        + quoted(f.altText) + QStringLiteral("></span>\r\n");
}

QString buildRolloverScript(const RolloverFields& f)
{
    const QLatin1String crLf("\r\n");
    QString text = crLf;
    text += QStringLiteral("<script language=\"JavaScript\">") + crLf;
    text += QStringLiteral("<!--") + crLf;
    text += QStringLiteral("// Preloading images") + crLf;
    text += QStringLiteral("var ") + f.overName + QStringLiteral("= new Image();") + crLf;
    text += f.overName + QStringLiteral(".src=") + quoted(f.overAddress) + u';' + crLf;
    text += QStringLiteral("var ") + f.outName + QStringLiteral("= new Image();") + crLf;
    text += f.outName + QStringLiteral(".src=") + quoted(f.outAddress) + u';' + crLf;
    text += QStringLiteral("//-->") + crLf;
    text += QStringLiteral("</script>") + crLf;
    return text;
}

} // namespace pagewick
